/*
 * Shows the names of a file list as editable text, one line per file, and renames the files from
 * the edited lines. The first show fills the text through UpdateList; EditedLines turns it back
 * into bytes for StartRenaming and ReplaceInLines. Line number and file index are the same thing
 * throughout, so the order of lines matters. shownBytes_ and shownText_ remember what was put on a
 * line, so that an untouched line gives back its exact bytes. running_ blocks reimporting,
 * replacing and closing during a run, and the document's modified flag decides whether closing
 * asks first.
 */
#include "ui/edit/edit_form.h"
#include "ui/help/help_anchor.h"

#include <algorithm>

#include <QCloseEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/ascii_case.h"
#include "engine/journal/journaled_renaming.h"
#include "engine/edit/name_edit_run.h"
#include "engine/edit/name_edit_text.h"
#include "ui/edit/find_replace_form.h"
#include "ui/gui_user_interface.h"
#include "ui/preview/rename_summary_text.h"
#include "ui/widgets/byte_text.h"
#include "ui/widgets/toolbar_glyphs.h"
#include "ui/widgets/widget_placement.h"

namespace brx::ui {

namespace {

constexpr const char* kDiscardQuestion = "Do you really want to discard changes?";

std::string UpperText(std::string_view text) {
    std::string out(text);
    UpperAsciiLetters(out);
    return out;
}

std::string LowerText(std::string_view text) {
    std::string out(text);
    LowerAsciiLetters(out);
    return out;
}

// The length is passed along, so a NUL character inside the text does not cut the string short.
std::string BytesOf(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

// The text stays empty until the first show. The list, file system and user interface are kept as
// references and must outlive the window; placement may be null, and then no position is restored
// or saved.
TEditForm::TEditForm(TBrxFiles& files, std::uint8_t parts, FileSystem& fs, GuiUserInterface& ui,
                     std::optional<brx::WINDOWPLACEMENT>* placement, QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                         Qt::WindowCloseButtonHint),
      files_(files), parts_(parts), fs_(fs), ui_(ui), placement_(placement) {
    setWindowTitle(QStringLiteral("Manual filename edit"));
    SetHelpAnchor(*this, QStringLiteral("manual-editing"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setSizeGripEnabled(true);
    resize(480, 400);

    Text = new QPlainTextEdit(this);
    Text->setAccessibleName(QStringLiteral("File names, one per line"));
    Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text->setLineWrapMode(QPlainTextEdit::NoWrap);  // one line per file, also on screen
    MenuBar = new QMenuBar(this);
    ToolBar = new QToolBar(this);
    BuildMenusAndToolBar();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MenuBar);
    layout->addWidget(ToolBar);
    layout->addWidget(Text, 1);
    Text->setFocus();
}

// A window that was never shown has no position worth keeping, so the stored one is left as it
// was.
TEditForm::~TEditForm() {
    if (placement_ && everShown_) *placement_ = PlacementOf(*this);
}

void TEditForm::BuildMenusAndToolBar() {
    // Makes an action owned by the window and bound to a member function. Menu, toolbar and
    // shortcut share this one object, so they run the same handler.
    auto action = [this](const char* caption, const char* hint, void (TEditForm::*handler)(),
                         QKeySequence shortcut = {}) {
        auto* a = new QAction(QString::fromLatin1(caption), this);
        a->setShortcut(shortcut);
        if (hint) a->setToolTip(QString::fromLatin1(hint));
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    StartAction = action("&Start", "Start", &TEditForm::StartRenaming);
    CancelAction = action("&Cancel", "Cancel", &TEditForm::reject);
    ReimportAction = action("&Reimport", "Reimport names", &TEditForm::UpdateList);
    CopyAction = action("&Copy", "Copy to clipboard", &TEditForm::CopyToClipboard, QKeySequence(Qt::CTRL | Qt::Key_C));
    PasteAction =
        action("&Paste", "Paste from clipboard", &TEditForm::PasteFromClipboard, QKeySequence(Qt::CTRL | Qt::Key_V));
    SelectAllAction = action("Select all", nullptr, &TEditForm::SelectAllText, QKeySequence(Qt::CTRL | Qt::Key_A));
    UpperCaseAction = action("&UPPER CASE", "Upper case", &TEditForm::UpperCase, QKeySequence(Qt::CTRL | Qt::Key_U));
    LowerCaseAction = action("&lower case", "Lower case", &TEditForm::LowerCase, QKeySequence(Qt::CTRL | Qt::Key_L));
    TitleCaseAction = action("&Title Case", "Title Case", &TEditForm::TitleCase, QKeySequence(Qt::CTRL | Qt::Key_T));
    FindReplaceAction = action("&Find and replace...", "Find and replace, also with regular expressions",
                               &TEditForm::FindAndReplace, QKeySequence(Qt::CTRL | Qt::Key_H));

    QMenu* rename = MenuBar->addMenu(QStringLiteral("&Rename"));
    rename->addActions({StartAction, CancelAction});
    QMenu* names = MenuBar->addMenu(QStringLiteral("&File names"));
    names->addActions({ReimportAction, CopyAction, PasteAction, SelectAllAction});
    names->addSeparator();
    names->addAction(FindReplaceAction);
    QMenu* letterCase = MenuBar->addMenu(QStringLiteral("&Case"));
    letterCase->addActions({UpperCaseAction, LowerCaseAction, TitleCaseAction});
    // The shortcuts work while the text has the focus; the text field's own Ctrl+C, Ctrl+V
    // and Ctrl+A do the same as the menu's.
    addActions({StartAction, CancelAction, ReimportAction, CopyAction, PasteAction, SelectAllAction,
                UpperCaseAction, LowerCaseAction, TitleCaseAction, FindReplaceAction});

    ToolBar->setIconSize(QSize(24, 24));
    auto tool = [this](QAction* a, ToolGlyph glyph) {
        a->setIcon(ToolbarIcon(glyph));
        ToolBar->addAction(a);
    };
    tool(StartAction, ToolGlyph::Preview);
    tool(CancelAction, ToolGlyph::Cancel);
    ToolBar->addSeparator();
    tool(ReimportAction, ToolGlyph::Reimport);
    ToolBar->addSeparator();
    tool(CopyAction, ToolGlyph::Copy);
    tool(PasteAction, ToolGlyph::Paste);
    ToolBar->addSeparator();
    tool(UpperCaseAction, ToolGlyph::UpperCase);
    tool(LowerCaseAction, ToolGlyph::LowerCase);
    tool(TitleCaseAction, ToolGlyph::TitleCase);
    // Menu items keep their captions without pictures; the toolbar shows pictures only.
    for (QAction* a : ToolBar->actions()) a->setIconVisibleInMenu(false);
}

// Only the first show restores the position and loads the names. A later show, after the window
// was hidden, keeps the text the user has edited.
void TEditForm::showEvent(QShowEvent* event) {
    if (!everShown_) {
        everShown_ = true;
        if (placement_ && *placement_ && !ApplyPlacement(*this, **placement_))
            ui_.ShowMessage("Could not change window position");
        UpdateList();
    }
    QDialog::showEvent(event);
}

// Replaces the whole text without asking, so edits not yet carried out are lost. It does nothing
// during a run, when the lines are in use.
void TEditForm::UpdateList() {
    if (running_) return;
    std::string text;
    {
        WaitScope wait(ui_);
        text = BuildEditText(files_, parts_, &ui_);
    }
    SetLines(SplitEditedLines(text));
    shownBytes_.clear();
    shownText_.clear();
    // Both vectors are filled in file order, so index i means line i and file i in each of them.
    // EditedLines depends on that pairing.
    for (std::size_t i = 0; i < files_.Count(); ++i) {
        shownBytes_.push_back(EditLine(files_.Items(i), parts_));
        shownText_.push_back(TextOfBytes(shownBytes_.back()));
    }
    // Freshly loaded names count as unedited, so closing now asks no question.
    Text->document()->setModified(false);
}

// Ends each line with a line feed, the last one too: "a" and "b" become "a\nb\n". EditedLines
// drops the empty piece this leaves at the end, so an empty list comes back as no lines.
void TEditForm::SetLines(const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines) text += TextOfBytes(line) + QLatin1Char('\n');
    Text->setPlainText(text);
}

// Compares each line with what was shown at the same index. If equal, the remembered bytes are
// returned, which keeps names that are no valid UTF-8 intact; otherwise the line is encoded as
// UTF-8. A line inserted above shifts the later ones, so they are compared with a neighbour's text
// and mostly encoded anew.
std::vector<std::string> TEditForm::EditedLines() const {
    std::vector<std::string> lines;
    const QStringList shown = Text->toPlainText().split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // The text's last line break makes no line of its own.
        if (i + 1 == shown.size() && shown[i].isEmpty()) break;
        const auto at = static_cast<std::size_t>(i);
        lines.push_back(at < shownText_.size() && shown[i] == shownText_[at] ? shownBytes_[at] : BytesOf(shown[i]));
    }
    return lines;
}

void TEditForm::StartRenaming() {
    if (running_) return;
    // Set before the lines are handed over: if events are handled during the run, a second start,
    // a reimport, a replacement or a close returns at once.
    running_ = true;
    const NameEditResult result =
        RenameFromEditedNames(files_, parts_, EditedLines(), fs_, ui_, [this] { return BeginRunJournal(ui_); });
    running_ = false;
    // No run took place, so the window stays open with the text and its modified flag untouched.
    if (!result.Started) return;
    if (const std::string problems = NotDoneMessage(result.Summary); !problems.empty()) ui_.ShowMessage(problems);
    if (result.Summary.Cancelled) {
        // The window stays with its text, less the lines of files that left the list.
        const bool modified = Text->document()->isModified();
        // The text is replaced only if the number of lines changed, since setPlainText also drops
        // the undo history and the cursor position.
        if (result.Lines.size() != EditedLines().size()) SetLines(result.Lines);
        shownBytes_.clear();
        shownText_.clear();
        // setPlainText resets the modified flag, so the value read before is put back and closing
        // still asks about edits not carried out.
        Text->document()->setModified(modified);
        return;
    }
    Text->document()->setModified(false);
    QDialog::accept();
}

void TEditForm::CopyToClipboard() { Text->copy(); }
void TEditForm::PasteFromClipboard() { Text->paste(); }
void TEditForm::SelectAllText() { Text->selectAll(); }
void TEditForm::UpperCase() { ConvertSelection(UpperText); }
void TEditForm::LowerCase() { ConvertSelection(LowerText); }
void TEditForm::TitleCase() { ConvertSelection(TitleCaseText); }

// Replaces the selected text with its converted form and selects the result again, so that another
// conversion can follow directly. Without a selection nothing happens.
void TEditForm::ConvertSelection(std::string (*convert)(std::string_view)) {
    QTextCursor cursor = Text->textCursor();
    if (!cursor.hasSelection()) return;
    // A selection across lines holds paragraph separators where the text has line feeds.
    QString selected = cursor.selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    const QString converted = TextOfBytes(convert(BytesOf(selected)));
    // Unchanged text is not inserted, which spares an empty undo step and leaves the modified flag
    // alone.
    if (converted == selected) return;
    // Taken before insertText, which ends the selection. The new end is computed from the
    // converted length, as that may differ from the old: start 4 with 3 characters selects 4 to 7.
    const int start = cursor.selectionStart();
    cursor.insertText(converted);
    cursor.setPosition(start);
    cursor.setPosition(start + static_cast<int>(converted.size()), QTextCursor::KeepAnchor);
    Text->setTextCursor(cursor);
}

void TEditForm::FindAndReplace() {
    if (running_) return;
    TFindReplaceForm dialog(Text->textCursor().hasSelection(), ui_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The replacer's ownership passes from the dialog to this method, which keeps it until the
    // replacement is done.
    const std::unique_ptr<NameReplacer> replacer = dialog.TakeReplacer();
    if (replacer) ReplaceInLines(*replacer, dialog.OnlySelectedLines());
}

// Applies the replacer to whole lines, even where the selection covers only part of one. A line
// that gives an error or a name its file refuses keeps its text, and the others are still changed.
void TEditForm::ReplaceInLines(const NameReplacer& replacer, bool onlySelected) {
    std::vector<std::string> lines = EditedLines();
    std::size_t first = 0, last = lines.size();  // [first, last)
    if (onlySelected) {
        const QTextCursor selection = Text->textCursor();
        const QTextDocument* document = Text->document();
        first = static_cast<std::size_t>(document->findBlock(selection.selectionStart()).blockNumber());
        const QTextBlock end = document->findBlock(selection.selectionEnd());
        // A selection that ends at the start of a line does not reach into it.
        const bool reaches = end.position() < selection.selectionEnd() || selection.selectionStart() == selection.selectionEnd();
        // A selection from inside block 2 to the very start of block 5 gives last = 5, so blocks 2
        // to 4 are handled. A bare cursor counts as reaching into its own line.
        last = static_cast<std::size_t>(end.blockNumber()) + (reaches ? 1 : 0);
        // The document has one block more than there are lines when the text ends in a line feed:
        // "a\nb\n" is three blocks but two lines.
        last = std::min(last, lines.size());
    }
    std::size_t matched = 0, kept = 0;
    std::string firstReason;
    QTextCursor cursor(Text->document());
    // Groups the replacements, so that one undo takes them all back.
    cursor.beginEditBlock();
    for (std::size_t i = first; i < last; ++i) {
        NameReplacer::Result result = replacer.Apply(lines[i]);
        std::string reason = result.Error;
        if (reason.empty() && result.Matched && i < files_.Count())
            reason = NewPathFromLine(files_.Items(i), parts_, result.Text).Refusal;
        if (!reason.empty()) {
            // Only the first reason is kept for the message, with the line number counted from 1;
            // later ones are just counted.
            if (kept++ == 0) firstReason = "line " + std::to_string(i + 1) + ", " + lines[i] + ": " + reason;
            continue;
        }
        if (!result.Matched) continue;
        // Counted before the comparison, so a match replaced by identical text does not lead to
        // the message that nothing matched.
        ++matched;
        if (result.Text == lines[i]) continue;
        // The line shows its new bytes, and gives them back as they are (also where they are
        // no UTF-8) while it is not edited again.
        const QString shown = TextOfBytes(result.Text);
        // After a cancelled run these vectors are empty, and lines added by the user lie beyond
        // them. Such lines have no remembered bytes to update.
        if (i < shownBytes_.size()) {
            shownBytes_[i] = result.Text;
            shownText_[i] = shown;
        }
        // Looked up anew for each line, because earlier insertions have moved the positions of the
        // blocks after them.
        const QTextBlock block = Text->document()->findBlockByNumber(static_cast<int>(i));
        cursor.setPosition(block.position());
        // The block length includes its separator, and the 1 taken off keeps the line break: "abc"
        // at position 10 has length 4, so 10 to 13 is replaced.
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(shown);
    }
    cursor.endEditBlock();
    if (kept > 0)
        ui_.ShowMessage(std::to_string(kept) + (kept == 1 ? " line keeps its text" : " lines keep their text") +
                        " (" + firstReason + ")");
    else if (matched == 0)
        ui_.ShowMessage("No line holds a match.");
}

// Refuses without a question during a run, so the window cannot be closed under it. Otherwise it
// asks only if the text was modified.
bool TEditForm::MayDiscard() {
    if (running_) return false;
    if (!Text->document()->isModified()) return true;
    return ui_.Ask("Warning", kDiscardQuestion, Icon::Exclamation, Buttons::OkCancel) == Answer::Ok;
}

void TEditForm::reject() {
    // The base class is called by name, since a plain reject would come back here.
    if (MayDiscard()) QDialog::reject();
}

void TEditForm::closeEvent(QCloseEvent* event) {
    // The close box goes the way of Escape and "Cancel": one question, then reject.
    event->ignore();
    // With the event ignored, the window goes away only if reject agrees, and the dialog then ends
    // with the rejected result.
    reject();
}

}  // namespace brx::ui
