/*
 * Shows the installer's choices in a fixed-size window and carries out the installation when
 * Install is clicked. InstallClick turns the check boxes into InstallChoices and hands them to
 * RunInstallation, which calls back through FormDialogs for questions, messages and the busy
 * state. The call runs on the window's own thread and returns an outcome that decides whether the
 * buttons come back, stay disabled or the finished dialog follows. closeEvent asks before an
 * unfinished installation is left, and installed_ tells it when to stop asking.
 */
#include "setup/install_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "setup/finished_form.h"
#include "setup/install/install_run.h"
#include "setup/readme_viewer.h"
#include "setup/install/install_texts.h"

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The window's side of RunInstallation: message boxes, the path field, the busy state.
class FormDialogs : public brx::setup::InstallDialogs {
public:
    FormDialogs(TInstallForm& form) : form_(form) {}
    bool Ask(const std::string& caption, const std::string& text, bool yesByDefault) override {
        return QMessageBox::question(&form_, Text(caption), Text(text), QMessageBox::Yes | QMessageBox::No,
                                     yesByDefault ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
    }
    void Tell(const std::string& text) override {
        // An override cursor also covers message boxes, so the wait cursor is lifted while the
        // user has to answer and put back for the work that follows.
        const bool busy = QApplication::overrideCursor() != nullptr;
        if (busy) QApplication::restoreOverrideCursor();
        QMessageBox::information(&form_, form_.windowTitle(), Text(text));
        if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    void EnterBusy() override {
        form_.InstallButton()->setEnabled(false);
        form_.AbortButton()->setEnabled(false);
        // Pushed once here and taken off once by InstallClick; override cursors form a stack, so
        // the two must stay balanced.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    void ShowProgramPath(const std::string& path) override { form_.PathField()->setText(Text(path)); }

private:
    TInstallForm& form_;
};

QGroupBox* Group(const char* title, QWidget* parent) {
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    // A layout constructed with a widget installs itself there, which is why callers can use
    // group->layout().
    new QVBoxLayout(group);
    return group;
}

}  // namespace

TInstallForm::TInstallForm(brx::setup::Installer& installer, brx::setup::InstallChoices initial,
                           std::string packagePath, std::string defaultPath, bool menusAvailable,
                           Launcher launch, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      installer_(installer), packagePath_(std::move(packagePath)), defaultPath_(std::move(defaultPath)),
      launch_(std::move(launch)) {
    setWindowTitle(QString::fromUtf8(brx::setup::kInstallCaption));
    auto* layout = new QVBoxLayout(this);

    QGroupBox* pathGroup = Group("Program path:", this);
    // The member is used because the parameter of nearly the same name has already been moved
    // from.
    path_ = new QLineEdit(Text(initial.programPath.empty() ? defaultPath_ : initial.programPath), pathGroup);
    path_->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    pathGroup->layout()->addWidget(path_);
    layout->addWidget(pathGroup);

    QGroupBox* shortcuts = Group("Shortcuts", this);
    // The order of the AddBox calls is the order of fields in Choices, from here to the last menu
    // box.
    shortcuts->layout()->addWidget(AddBox("Add Brixtol icon to Start menu", initial.startMenu));
    shortcuts->layout()->addWidget(AddBox("Add Brixtol icon to Desktop", initial.desktopIcon));
    layout->addWidget(shortcuts);

    QGroupBox* types = Group("File types", this);
    types->layout()->addWidget(AddBox("Associate Brixtol list files (*.bxl) to Brixtol", initial.listFiles));
    types->layout()->addWidget(AddBox("Associate Brixtol settings files (*.bxs) to Brixtol", initial.settingsFiles));
    layout->addWidget(types);

    // The context menus go into the file managers of the Linux desktops.
    QGroupBox* menus = Group("File manager context menu options", this);
    // Every entry calls brxtole: without it in the package there is nothing to add.
    for (const auto& [text, checked] :
         {std::pair{"Add Brixtol to context menu of files", initial.filesMenu},
          {"Add Brixtol to context menu of directories to import directory contents to Brixtol", initial.folderMenu},
          {"Add Brixtol to context menu of directories for recursive search of subdirectories", initial.folderRecursiveMenu},
          {"Add Brixtol to context menu of drives to import contents of rootdirectory to Brixtol", initial.driveMenu},
          {"Add Brixtol to context menu of drives for recursive search of subdirectories", initial.driveRecursiveMenu}}) {
        // Without brxtole the box is cleared as well as disabled, since Choices reads the check
        // mark and not the enabled state.
        QCheckBox* box = AddBox(text, checked && menusAvailable);
        box->setEnabled(menusAvailable);
        if (!menusAvailable) box->setToolTip(QStringLiteral("This package holds no brxtole."));
        menus->layout()->addWidget(box);
    }
    auto* note = new QLabel(QStringLiteral("Drives are the folders they are mounted on: the two drive options "
                                           "add the folder entries, which serve mount points too."),
                            menus);
    note->setWordWrap(true);
    note->setEnabled(false);
    menus->layout()->addWidget(note);
    layout->addWidget(menus);

    install_ = new QPushButton(QStringLiteral("Install"), this);
    abort_ = new QPushButton(QStringLiteral("Abort installation"), this);
    install_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(abort_);
    buttons->addWidget(install_);
    layout->addLayout(buttons);
    // "Install" comes first in the tab order.
    setTabOrder(install_, abort_);
    setTabOrder(abort_, path_);
    connect(install_, &QPushButton::clicked, this, &TInstallForm::InstallClick);
    // Abort only asks the window to close; closeEvent puts the question, as it does for the title
    // bar's button.
    connect(abort_, &QPushButton::clicked, this, &QWidget::close);

    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The size has to be settled before the window is centred, as rect() is used to find its
    // middle.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    install_->setFocus();
}

QCheckBox* TInstallForm::AddBox(const char* text, bool checked) {
    auto* box = new QCheckBox(QString::fromUtf8(text), this);
    box->setChecked(checked);
    boxes_.push_back(box);
    return box;
}

brx::setup::InstallChoices TInstallForm::Choices() const {
    brx::setup::InstallChoices c;
    c.programPath = path_->text().toStdString();
    // Each entry belongs to the box at the same index in boxes_: boxes_[4], the fifth one added,
    // is filesMenu. A new box needs its field at the matching place here.
    bool* fields[] = {&c.startMenu, &c.desktopIcon, &c.listFiles, &c.settingsFiles, &c.filesMenu,
                      &c.folderMenu, &c.folderRecursiveMenu, &c.driveMenu, &c.driveRecursiveMenu};
    for (std::size_t i = 0; i < boxes_.size(); ++i) *fields[i] = boxes_[i]->isChecked();
    return c;
}

void TInstallForm::InstallClick() {
    FormDialogs dialogs(*this);
    const auto outcome = brx::setup::RunInstallation(installer_, Choices(), packagePath_, defaultPath_, dialogs);
    // The cursor is set only if the run got as far as EnterBusy; a folder refused earlier leaves
    // none to restore.
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // After Failed the buttons stay disabled, and the window can still be closed by its title bar.
    if (outcome == brx::setup::InstallOutcome::NotStarted) {
        install_->setEnabled(true);
        abort_->setEnabled(true);
    }
    if (outcome != brx::setup::InstallOutcome::Installed) return;
    // Set before close() below, so that closeEvent does not ask about aborting a finished
    // installation.
    installed_ = true;
    TFinishedForm finished(this);
    finished.exec();
    const std::string target = installer_.Target();
    if (finished.ViewReadme()) {
        // Without the desktop's opener the Readme is shown here, rather than not at all.
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
            brx::setup::ShowReadme(QString::fromStdString(target + "Readme.txt"));
        else
            launch_({"xdg-open", target + "Readme.txt"});
    }
    if (finished.RunBrixtol()) launch_({target + "brixtol"});
    close();
}

void TInstallForm::closeEvent(QCloseEvent* event) {
    // No is the default button, so a stray Enter keeps the installer open.
    if (!installed_ &&
        QMessageBox::question(this, QString::fromUtf8(brx::setup::kAbortCaption),
                              QString::fromUtf8(brx::setup::kAbortQuestion), QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    // Also set after a confirmed abort: from here on it means that closing needs no more question.
    installed_ = true;
    event->accept();
}
