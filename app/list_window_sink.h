#pragma once
// The command-line driver's sink in the windowed program: one list window, which may be
// closed while a search lets pending messages run. Problems are told through the main
// window's UI(), and the remaining parameters are still applied. Its search switches run
// the list window's own search dialog, never shown.
#include <QPointer>

#include "app/main_form.h"
#include "cmdline/command_line_sink.h"
#include "platform/user_interface.h"
#include "ui/filelist/name_list_form.h"
#include "ui/search/file_search_form.h"

namespace brx::ui {

class ListWindowSink final : public CommandLineSink {
public:
    ListWindowSink(TMainForm& mainForm, TNameListForm* list) : mainForm_(mainForm), list_(list) {}

    OptionsSet& ListOptionsSet() override { return list_->OptionsSet; }
    void AddFiles(const std::vector<std::string>& fullPaths) override { list_->AddFiles(fullPaths); }
    void ParameterApplied() override { list_->RefreshList(); }
    bool ListKept() const override { return !list_.isNull(); }
    UserInterface& Ui() override { return mainForm_.UI(); }
    UserInterface& MessagePump() override { return mainForm_.GuiUI; }
    void CannotRead(const std::string& message) override { Ui().ShowMessage(message); }
    std::unique_ptr<HiddenSearch> CreateSearchDialog() override {
        return std::make_unique<TFileSearchForm>(*list_, &mainForm_.Defaults, mainForm_.GuiUI);
    }

    TNameListForm* List() const { return list_; }

private:
    TMainForm& mainForm_;
    QPointer<TNameListForm> list_;
};

}  // namespace brx::ui
