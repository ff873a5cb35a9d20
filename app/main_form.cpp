#include "app/main_form.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <exception>

#include "app/about_form.h"
#include "app/preferences_form.h"
#include "settings/stored_settings.h"
#include "ui/widgets/program_pictures.h"
#include "ui/widgets/tool_tip_switch.h"
#include "ui/widgets/widget_placement.h"
#include "filelist/list_file.h"
#include "platform/registry.h"
#include "ui/filelist/name_list_form.h"

using brx::ui::TNameListForm;

TMainForm::TMainForm(brx::UserInterface* messages, QWidget* parent)
    : QMainWindow(parent), GuiUI(this), ui_(messages ? messages : &GuiUI) {
    setWindowTitle(QStringLiteral("Brixtol 7.0"));
    setWindowIcon(ProgramIcon());
    QApplication::setWindowIcon(windowIcon());
    resize(577, 408);
    GuiUI.SetWaitCursor([this] { WaitCursor.StartAnimation(); },
                        [this] { WaitCursor.StopAnimation(); });

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    statusBar();  // made now: the menu and toolbar hints appear in it
    BuildMenus();
    BuildToolBar();

    LoadStoredSettings();
    setAcceptDrops(true);
}

TMainForm::~TMainForm() {
    // The list windows go first: they store their column layout while the frame still
    // exists.
    for (QMdiSubWindow* child : mdiArea_->subWindowList()) delete child;
    StoreStoredSettings();
}

void TMainForm::LoadStoredSettings() {
    brx::Registry reg;
    const brx::OpResult prepared = reg.Update(
        [](brx::Registry& r) { brx::PrepareSettingsKey(r, brx::ProgramAppPath()); });
    // A store that cannot be written is still read; what cannot be read falls back to
    // the defaults value by value.
    if (!prepared) (void)reg.Load();
    brx::TStoredSettings stored = brx::LoadSettings(reg);
    Defaults = std::move(stored.Defaults);
    PrefFlags = stored.PrefFlags;
}

void TMainForm::StoreStoredSettings() {
    brx::WINDOWPLACEMENT placement;
    if (everShown_) placement = PlacementOf(*this);
    const brx::TStoredSettings settings{Defaults, PrefFlags};
    const brx::OpResult stored = brx::Registry().Update([&](brx::Registry& r) {
        brx::StoreSettings(r, settings, everShown_ ? &placement : nullptr);
    });
    if (!stored) UI().ShowMessage("Could not store the settings: " + stored.error);
}

void TMainForm::setVisible(bool visible) {
    const bool showing = visible && !isVisible();
    // The stored placement belongs to the start; shown again after a preview, the window
    // stays where the user has it now.
    if (showing && !everShown_) {
        brx::Registry reg;
        (void)reg.Load();
        if (auto placement = brx::ReadPlacement(reg, brx::kValMainWinPos);
            placement && !ApplyPlacement(*this, *placement))
            UI().ShowMessage("Could not change window position");
    }
    QMainWindow::setVisible(visible);
    if (!showing) return;
    everShown_ = true;
    if (PrefFlags & brx::pfBlankList) NewfilelistClick();
    if (PrefFlags & brx::pfNoToolTips) SetToolTipsEnabled(false);
}

TNameListForm* TMainForm::ActiveList() const {
    // While the frame itself is not the active window Qt reports no active child; the
    // child activated last is then the one the commands go to, as in any MDI frame.
    QMdiSubWindow* current = mdiArea_->currentSubWindow();
    if (!current) {
        const QList<QMdiSubWindow*> history = mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder);
        if (!history.isEmpty()) current = history.last();
    }
    return current ? qobject_cast<TNameListForm*>(current->widget()) : nullptr;
}

std::vector<TNameListForm*> TMainForm::ListWindows() const {
    std::vector<TNameListForm*> lists;
    for (QMdiSubWindow* child : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (auto* list = qobject_cast<TNameListForm*>(child->widget())) lists.push_back(list);
    return lists;
}

void TMainForm::AddListWindow(TNameListForm* form) {
    form->ImportFileList = [this] { ImportFileList(); };
    QMdiSubWindow* child = mdiArea_->addSubWindow(form);
    form->show();
    mdiArea_->setActiveSubWindow(child);
}

TNameListForm* TMainForm::NewfilelistClick() {
    auto* form = new TNameListForm(Defaults, GuiUI);
    AddListWindow(form);
    return form;
}

void TMainForm::ToolButtonClick(int tag) {
    TNameListForm* list = ActiveList();
    switch (tag) {
    case 2: NewfilelistClick(); return;
    case 3: ImportFileList(); return;
    case 5:
    case 6:
        if (!list) list = NewfilelistClick();
        if (tag == 5)
            list->SearchFilesClick();
        else
            list->OpenFilesClick();
        return;
    case 15: AboutClick(); return;
    case 100: close(); return;
    default: break;
    }
    if (!list) return;
    switch (tag) {
    case 1: list->RenameFilesClick(); break;
    case 4: list->Savefilelist1Click(); break;
    case 7: list->RemoveItemsClick(); break;
    case 8: list->SelectAllClick(); break;
    case 9: list->RemoveAllClick(); break;
    case 10: list->SpeedButton6Click(); break;
    case 11: list->SpeedButton7Click(); break;
    case 13: ShowResetOptionsPop(); break;
    case 14: list->SpeedButton13Click(); break;
    case 16: list->Addtofilelist1Click(); break;
    default: break;
    }
}

void TMainForm::ShowResetOptionsPop() { resetOptionsPop_->popup(QCursor::pos()); }

void TMainForm::OptionsClick(int tag) {
    TNameListForm* list = ActiveList();
    if (!list) return;
    switch (tag) {
    case 1: list->SpeedButton8Click(); break;
    case 4: list->Resetname1Click(); break;
    case 5: list->Resetdate1Click(); break;
    case 6: list->Resetattribute1Click(); break;
    case 7: list->Resetall1Click(); break;
    case 8: list->Open1Click(); break;
    case 9: list->Saveas1Click(); break;
    default: break;
    }
}

void TMainForm::EditItemClick(int tag) {
    TNameListForm* list = ActiveList();
    if (!list) return;
    switch (tag) {
    case 1: list->CopyToClipboard(TNameListForm::TClipMode::Copy); break;
    case 2: list->CopyToClipboard(TNameListForm::TClipMode::Cut); break;
    case 3: list->RemoveItemsClick(); break;
    case 4: list->PasteFromClipboard(); break;
    default: break;
    }
}

void TMainForm::ImportFileList() {
    const QString fileName = QFileDialog::getOpenFileName(
        this, QString(), QDir::homePath(),
        QStringLiteral("Brixtol file lists (*.bxl);;All Files (*)"));
    if (!fileName.isEmpty()) ImportFileListFrom(fileName);
}

TNameListForm* TMainForm::ImportFileListFrom(const QString& fileName) {
    brx::ui::TWaitScope wait(GuiUI);
    std::vector<std::string> lines;
    try {
        lines = brx::ReadListFile(QFile::encodeName(fileName).toStdString());
    } catch (const std::exception& error) {
        UI().ShowMessage(error.what());
        return nullptr;
    }
    QPointer<TNameListForm> form = NewfilelistClick();
    for (std::size_t i = 0; i < lines.size() && form; ++i) {
        form->AddFile(lines[i]);
        if (i % 10 == 9) GuiUI.ProcessPendingMessages();
    }
    // The user may have closed the new window while pending messages ran.
    if (!form) return nullptr;
    form->setWindowTitle(QFileInfo(fileName).absoluteFilePath());
    form->RefreshList();
    return form;
}

TNameListForm* TMainForm::AddDroppedFiles(const std::vector<std::string>& names) {
    if (names.empty()) return nullptr;
    brx::ui::TWaitScope wait(GuiUI);
    QPointer<TNameListForm> form = NewfilelistClick();
    for (std::size_t i = 0; i < names.size() && form; ++i) {
        if (i % 10 == 9) GuiUI.ProcessPendingMessages();
        try {
            form->AddFile(names[i]);
        } catch (const std::exception&) {
            UI().ShowMessage("Could not add more files to the file list");
            break;
        }
    }
    if (form) form->RefreshList();
    return form;
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    std::vector<std::string> names;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) names.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    event->acceptProposedAction();
    AddDroppedFiles(names);
}

void TMainForm::Preferences1Click() {
    TPreferences dialog(this);
    brx::Registry reg;
    (void)reg.Load();
    dialog.Load(PrefFlags, brx::ReadDontPrettyPath(reg));
    if (dialog.exec() != QDialog::Accepted) return;
    PrefFlags = dialog.Flags();
    SetToolTipsEnabled(!(PrefFlags & brx::pfNoToolTips));
    const bool trueCase = dialog.TrueCase();
    const brx::OpResult written = brx::Registry().Update(
        [trueCase](brx::Registry& r) { brx::WriteDontPrettyPath(r, trueCase); });
    if (!written) UI().ShowMessage("Could not store the setting: " + written.error);
}

void TMainForm::AboutClick() {
    TAboutForm about(this);
    about.exec();
}

void TMainForm::ToggleToolbar() {
    toolBar_->setVisible(!toolBar_->isVisible());
    toolbarToggle_->setText(toolBar_->isVisible() ? QStringLiteral("Hide &toolbar")
                                                  : QStringLiteral("Show &toolbar"));
}

QUrl TMainForm::HelpUrl(const QString& anchor) {
    QUrl url = QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/Brixtol.html"));
    if (!anchor.isEmpty()) url.setFragment(anchor);
    return url;
}

void TMainForm::ShowHelp(const QString& anchor) {
    const QUrl url = HelpUrl(anchor);
    const QString file = url.toLocalFile();
    if (!QFileInfo::exists(file) || !QDesktopServices::openUrl(url))
        UI().ShowMessage("Could not open the help file " + file.toStdString());
}
