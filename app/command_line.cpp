// The command line fills the start-up list window.
#include <QPointer>

#include "app/main_form.h"
#include "app/program_entry.h"
#include "cmdline/command_line_driver.h"
#include "platform/user_interface.h"
#include "ui/filelist/name_list_form.h"

using brx::ui::TMainForm;
using brx::ui::TNameListForm;

namespace {

// One list window; it may be closed while a search lets pending messages run.
class ListWindowSink final : public brx::TCommandLineSink {
public:
    ListWindowSink(TMainForm& mainForm, TNameListForm* list) : mainForm_(mainForm), list_(list) {}

    brx::OptionsSet& ListOptionsSet() override { return list_->OptionsSet; }
    void AddFiles(const std::vector<std::string>& fullPaths) override { list_->AddFiles(fullPaths); }
    void ParameterApplied() override { list_->RefreshList(); }
    bool ListKept() const override { return !list_.isNull(); }
    brx::UserInterface& Ui() override { return mainForm_.UI(); }
    brx::UserInterface& MessagePump() override { return mainForm_.GuiUI; }
    // The remaining parameters are still applied.
    void CannotRead(const std::string& message) override { Ui().ShowMessage(message); }

    TNameListForm* List() const { return list_; }

private:
    TMainForm& mainForm_;
    QPointer<TNameListForm> list_;
};

}  // namespace

TNameListForm* ApplyCommandLine(TMainForm& mainForm, const std::vector<std::string>& parameters) {
    if (parameters.empty()) return nullptr;
    ListWindowSink sink(mainForm, mainForm.NewFileList());
    if (!brx::ApplyParameters(parameters, sink)) return nullptr;
    return sink.List();
}
