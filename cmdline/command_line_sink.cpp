#include "cmdline/command_line_sink.h"

namespace brx {

namespace {

class TSinkSearch final : public THiddenSearch {
public:
    explicit TSinkSearch(TCommandLineSink& sink)
        : sink_(sink), dialog_(TSearchDialog::FromOptions(sink.ListOptionsSet())) {}

    TSearchDialog& Settings() override { return dialog_; }

    TSearchOutcome SearchClick() override {
        bool listGone = false;  // read by the search after every directory entry
        const TSearchOutcome outcome = dialog_.Search(
            [&](const std::vector<std::string>& paths) {
                listGone = !sink_.ListKept();
                if (!listGone) sink_.AddFoundFiles(paths);
            },
            &sink_.MessagePump(), &listGone);
        if (outcome == TSearchOutcome::Completed && sink_.ListKept())
            dialog_.StoreAttributeTests(sink_.ListOptionsSet());
        return outcome;
    }

    void Release() override {
        if (sink_.ListKept()) dialog_.WriteBack(sink_.ListOptionsSet());
    }

private:
    TCommandLineSink& sink_;
    TSearchDialog dialog_;
};

}  // namespace

std::unique_ptr<THiddenSearch> TCommandLineSink::CreateSearchDialog() {
    return std::make_unique<TSinkSearch>(*this);
}

}  // namespace brx
