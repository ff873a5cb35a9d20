#pragma once
// TEditForm, "Manual filename edit": the names of a file list as text, one line per entry
// in list order, with the parts its part code says; case and clipboard commands; "Start"
// renames (and, when paths are edited, moves) every file whose line was changed, through
// the engine's run of edited names. Closing with changed text asks before the edits go.
#include <cstdint>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include <QDialog>
#include <QString>

#include "engine/edit/name_replace.h"
#include "filelist/brx_files.h"
#include "platform/file_system.h"
#include "settings/stored_settings.h"

class QAction;
class QMenuBar;
class QPlainTextEdit;
class QToolBar;

namespace brx::ui {

class GuiUserInterface;

class TEditForm : public QDialog {
    Q_OBJECT
public:
    // files: the owner list's entries, changed by the run; parts: the part code 0..3; the
    // run reaches the disk through fs and asks and reports through ui (with its wait
    // cursor). placement, when given, is where the window's placement is kept: applied when
    // the window is shown, updated when it goes.
    TEditForm(TBrxFiles& files, std::uint8_t parts, FileSystem& fs, GuiUserInterface& ui,
              std::optional<brx::WINDOWPLACEMENT>* placement = nullptr, QWidget* owner = nullptr);
    ~TEditForm() override;

    QPlainTextEdit* Text;
    QMenuBar* MenuBar;
    QToolBar* ToolBar;
    QAction* StartAction;
    QAction* CancelAction;
    QAction* ReimportAction;
    QAction* CopyAction;
    QAction* PasteAction;
    QAction* SelectAllAction;
    QAction* UpperCaseAction;
    QAction* LowerCaseAction;
    QAction* TitleCaseAction;
    QAction* FindReplaceAction;

    // "Start": the rename run; the window closes unless it was declined or cancelled.
    void StartRenaming();
    // "Reimport": the text built anew from the list; edits go without a question.
    void UpdateList();
    void CopyToClipboard();
    void PasteFromClipboard();
    void SelectAllText();
    // The case commands act on the selection only, and on ASCII letters only.
    void UpperCase();
    void LowerCase();
    void TitleCase();
    // "Find and replace" (Ctrl+H): the dialog, then ReplaceInLines with what it asks for.
    void FindAndReplace();
    // Replaces in the lines the selection touches (onlySelected) or in every line; a line
    // whose result the run would refuse (empty, ".", "..", a '/' where no path is edited)
    // keeps its text, and so does one the pattern cannot be matched on; both are told.
    // The replacements are one step of the text's undo.
    void ReplaceInLines(const NameReplacer& replacer, bool onlySelected);

    // The text's lines as names: a line left as it was shown gives back its entry's bytes,
    // also where they are no UTF-8.
    std::vector<std::string> EditedLines() const;

public slots:
    void reject() override;  // closing: asks before changed text is discarded

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenusAndToolBar();
    void SetLines(const std::vector<std::string>& lines);
    // Replaces the selection by convert(selection), selecting the result.
    void ConvertSelection(std::string (*convert)(std::string_view));
    bool MayDiscard();

    TBrxFiles& files_;
    std::uint8_t parts_;
    FileSystem& fs_;
    GuiUserInterface& ui_;
    std::optional<brx::WINDOWPLACEMENT>* placement_;
    std::vector<std::string> shownBytes_;  // each line as built, as bytes
    std::vector<QString> shownText_;       // and as shown
    bool everShown_ = false;
    bool running_ = false;
};

}  // namespace brx::ui
