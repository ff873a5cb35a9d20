/*
 * Runs searches for a sink without a window, on settings read once from the list's options set.
 * Found files go to the sink in batches, and FinishFoundFiles follows even when the search throws.
 * Results and settings reach the list only after ListKept, because messages run during a search
 * may close it.
 */
#include "cmdline/command_line_sink.h"

namespace brx {

namespace {

class SinkSearch final : public HiddenSearch {
public:
    explicit SinkSearch(CommandLineSink& sink)
        : sink_(sink), dialog_(SearchDialog::FromOptions(sink.ListOptionsSet())) {
        dialog_.Order = sink.ListingOrder();
    }

    SearchDialog& Settings() override { return dialog_; }

    SearchOutcome SearchClick() override {
        bool listGone = false;  // read by the search after every directory entry
        SearchOutcome outcome = SearchOutcome::Completed;
        try {
            outcome = dialog_.Search(
                [&](const PathBatch& paths) {
                    // Setting the flag also stops the search, which holds its address.
                    listGone = !sink_.ListKept();
                    if (!listGone) sink_.AddFoundFiles(paths);
                },
                &sink_.MessagePump(), &listGone);
        } catch (...) {
            if (sink_.ListKept()) sink_.FinishFoundFiles();  // what was found still goes in
            throw;
        }
        if (sink_.ListKept()) sink_.FinishFoundFiles();
        // A search stopped early leaves the set's attribute tests unchanged.
        if (outcome == SearchOutcome::Completed && sink_.ListKept())
            dialog_.StoreAttributeTests(sink_.ListOptionsSet());
        return outcome;
    }

    void Release() override {
        if (sink_.ListKept()) dialog_.WriteBack(sink_.ListOptionsSet());
    }

private:
    CommandLineSink& sink_;
    SearchDialog dialog_;
};

}  // namespace

std::unique_ptr<HiddenSearch> CommandLineSink::CreateSearchDialog() {
    // The dialog keeps a reference to this sink, so the sink must outlive it.
    return std::make_unique<SinkSearch>(*this);
}

}  // namespace brx
