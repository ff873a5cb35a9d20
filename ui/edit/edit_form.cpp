#include "ui/edit/edit_form.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/ascii_case.h"
#include "engine/journaled_renaming.h"
#include "engine/name_edit_run.h"
#include "engine/name_edit_text.h"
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

std::string BytesOf(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

TEditForm::TEditForm(TBrxFiles& files, std::uint8_t parts, FileSystem& fs, GuiUserInterface& ui,
                     std::optional<brx::WINDOWPLACEMENT>* placement, QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                         Qt::WindowCloseButtonHint),
      files_(files), parts_(parts), fs_(fs), ui_(ui), placement_(placement) {
    setWindowTitle(QStringLiteral("Manual filename edit"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setSizeGripEnabled(true);
    resize(480, 400);

    Text = new QPlainTextEdit(this);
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

TEditForm::~TEditForm() {
    if (placement_ && everShown_) *placement_ = PlacementOf(*this);
}

void TEditForm::BuildMenusAndToolBar() {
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

    QMenu* rename = MenuBar->addMenu(QStringLiteral("&Rename"));
    rename->addActions({StartAction, CancelAction});
    QMenu* names = MenuBar->addMenu(QStringLiteral("&File names"));
    names->addActions({ReimportAction, CopyAction, PasteAction, SelectAllAction});
    QMenu* letterCase = MenuBar->addMenu(QStringLiteral("&Case"));
    letterCase->addActions({UpperCaseAction, LowerCaseAction, TitleCaseAction});
    // The shortcuts work while the text has the focus; the text field's own Ctrl+C, Ctrl+V
    // and Ctrl+A do the same as the menu's.
    addActions({StartAction, CancelAction, ReimportAction, CopyAction, PasteAction, SelectAllAction,
                UpperCaseAction, LowerCaseAction, TitleCaseAction});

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

void TEditForm::showEvent(QShowEvent* event) {
    if (!everShown_) {
        everShown_ = true;
        if (placement_ && *placement_ && !ApplyPlacement(*this, **placement_))
            ui_.ShowMessage("Could not change window position");
        UpdateList();
    }
    QDialog::showEvent(event);
}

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
    for (std::size_t i = 0; i < files_.Count(); ++i) {
        shownBytes_.push_back(EditLine(files_.Items(i), parts_));
        shownText_.push_back(TextOfBytes(shownBytes_.back()));
    }
    Text->document()->setModified(false);
}

void TEditForm::SetLines(const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines) text += TextOfBytes(line) + QLatin1Char('\n');
    Text->setPlainText(text);
}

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
    running_ = true;
    const NameEditResult result =
        RenameFromEditedNames(files_, parts_, EditedLines(), fs_, ui_, [this] { return BeginRunJournal(ui_); });
    running_ = false;
    if (!result.Started) return;
    if (const std::string problems = NotDoneMessage(result.Summary); !problems.empty()) ui_.ShowMessage(problems);
    if (result.Summary.Cancelled) {
        // The window stays with its text, less the lines of files that left the list.
        const bool modified = Text->document()->isModified();
        if (result.Lines.size() != EditedLines().size()) SetLines(result.Lines);
        shownBytes_.clear();
        shownText_.clear();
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

void TEditForm::ConvertSelection(std::string (*convert)(std::string_view)) {
    QTextCursor cursor = Text->textCursor();
    if (!cursor.hasSelection()) return;
    // A selection across lines holds paragraph separators where the text has line feeds.
    QString selected = cursor.selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    const QString converted = TextOfBytes(convert(BytesOf(selected)));
    if (converted == selected) return;
    const int start = cursor.selectionStart();
    cursor.insertText(converted);
    cursor.setPosition(start);
    cursor.setPosition(start + static_cast<int>(converted.size()), QTextCursor::KeepAnchor);
    Text->setTextCursor(cursor);
}

bool TEditForm::MayDiscard() {
    if (running_) return false;
    if (!Text->document()->isModified()) return true;
    return ui_.Ask("Warning", kDiscardQuestion, Icon::Exclamation, Buttons::OkCancel) == Answer::Ok;
}

void TEditForm::reject() {
    if (MayDiscard()) QDialog::reject();
}

void TEditForm::closeEvent(QCloseEvent* event) {
    // The close box goes the way of Escape and "Cancel": one question, then reject.
    event->ignore();
    reject();
}

}  // namespace brx::ui
