// The main window's menus, toolbar and the window menu's list of children.
#include <QAction>
#include <QKeySequence>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <variant>

#include "app/main_form.h"
#include "app/mdi_arrangement.h"
#include "ui/filelist/name_list_form.h"
#include "ui/widgets/presets_menu.h"
#include "ui/widgets/toolbar_glyphs.h"

namespace brx::ui {

namespace {

struct MenuItem {
    const char* caption;
    const char* hint;
    const char* shortcut;
    Command command;
};
// A separator line between two menu items or tool buttons.
struct Separator {};
using MenuEntry = std::variant<MenuItem, Separator>;

const MenuEntry kFilesMenu[] = {
    MenuItem{"&Start renaming", "Start processing", "F9", Command::StartRenaming},
    MenuItem{"&Edit manually", "Edit file list as text", "F10", Command::EditManually},
    Separator{},
    MenuItem{"&New file list", "", "Ctrl+N", Command::NewList},
    MenuItem{"&Import file list", "Import a file list form a text file", "Ctrl+O", Command::ImportList},
    MenuItem{"A&dd to file list", "Add a file list form a text file to the file list", "Ctrl+I",
             Command::AddListFile},
    MenuItem{"S&ave file list", "Save file list in a text file", "Ctrl+S", Command::SaveList},
    MenuItem{"Und&o last renaming", "Undo the last renaming", "Ctrl+Z", Command::UndoRenaming},
    MenuItem{"&Redo renaming", "Carry out the renaming undone last again", "Ctrl+Shift+Z", Command::RedoRenaming},
    MenuItem{"Renaming &history...", "The last renamings, to undo or redo", "", Command::RenamingHistory},
    Separator{},
    MenuItem{"S&earch for files", "Search for and add files to file list", "", Command::SearchFiles},
    MenuItem{"&Add", "Add files to file list", "", Command::AddFiles},
    MenuItem{"&Unlist", "Unlist files from file list", "", Command::Unlist},
    MenuItem{"S&elect all", "Select all files in file list", "", Command::SelectAll},
    MenuItem{"U&nlist all", "Unlist all files in file list", "", Command::UnlistAll},
    Separator{},
    MenuItem{"E&xit", "Exit Brixtol", "", Command::Exit},
};

const MenuEntry kEditMenu[] = {
    MenuItem{"&Copy", "", "", Command::Copy},
    MenuItem{"C&ut", "", "", Command::Cut},
    MenuItem{"&Paste", "", "", Command::Paste},
    MenuItem{"&Delete", "", "", Command::Delete},
};

const MenuEntry kQuickSettingsMenu[] = {
    MenuItem{"&Reset all", "Reset all options", "", Command::ResetAll},
    MenuItem{"Reset &names", "Reset name options", "", Command::ResetNames},
    MenuItem{"Reset &dates", "Reset date options", "", Command::ResetDates},
    MenuItem{"&Reset &attributes", "Reset attribute options", "", Command::ResetAttributes},
    Separator{},
    MenuItem{"&Open", "Read settings from a file", "", Command::OpenOptions},
    MenuItem{"&Save as", "Save settings in a file", "", Command::SaveOptionsAs},
};

const MenuEntry kResetOptionsMenu[] = {
    MenuItem{"&All options", "", "", Command::ResetAll},
    Separator{},
    MenuItem{"&Name options", "", "", Command::ResetNames},
    MenuItem{"&Date options", "", "", Command::ResetDates},
    MenuItem{"A&ttribute options", "", "", Command::ResetAttributes},
};

struct ToolItem {
    ToolGlyph glyph;
    const char* toolTip;
    Command command;
};
using ToolEntry = std::variant<ToolItem, Separator>;

const ToolEntry kToolBar[] = {
    ToolItem{ToolGlyph::Preview, "Preview renaming", Command::StartRenaming},
    ToolItem{ToolGlyph::EditAsText, "Edit file list as text", Command::EditManually},
    Separator{},
    ToolItem{ToolGlyph::NewList, "New file list", Command::NewList},
    ToolItem{ToolGlyph::OpenList, "Open file list", Command::ImportList},
    ToolItem{ToolGlyph::SaveList, "Save file list", Command::SaveList},
    Separator{},
    ToolItem{ToolGlyph::Search, "Search for and add files to file list", Command::SearchFiles},
    ToolItem{ToolGlyph::AddFiles, "Add files to file list", Command::AddFiles},
    ToolItem{ToolGlyph::Unlist, "Unlist files from file list", Command::Unlist},
    ToolItem{ToolGlyph::SelectAll, "Select all files in file list", Command::SelectAll},
    ToolItem{ToolGlyph::UnlistAll, "Unlist all files in file list", Command::UnlistAll},
    Separator{},
    ToolItem{ToolGlyph::MoveUp, "Move files up", Command::MoveUp},
    ToolItem{ToolGlyph::MoveDown, "Move files down", Command::MoveDown},
    Separator{},
    ToolItem{ToolGlyph::Options, "Set options", Command::SetOptions},
    ToolItem{ToolGlyph::ResetOptions, "Reset options", Command::ResetOptionsMenu},
    ToolItem{ToolGlyph::About, "About Brixtol", Command::About},
};

template <std::size_t N>
void AddCommands(TMainForm& form, QMenu& menu, const MenuEntry (&entries)[N]) {
    for (const MenuEntry& entry : entries) {
        const MenuItem* item = std::get_if<MenuItem>(&entry);
        if (!item) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromLatin1(item->caption));
        action->setStatusTip(QString::fromLatin1(item->hint));
        action->setShortcut(QKeySequence(QString::fromLatin1(item->shortcut)));
        QObject::connect(action, &QAction::triggered, &form,
                         [&form, command = item->command] { form.RunCommand(command); });
        form.CommandActions[item->command] = action;
    }
}

// A menu item that is no command of the dispatch tables.
QAction* AddItem(QMenu& menu, const char* caption, const char* hint,
                 const std::function<void()>& handler) {
    QAction* action = menu.addAction(QString::fromLatin1(caption));
    action->setStatusTip(QString::fromLatin1(hint));
    QObject::connect(action, &QAction::triggered, handler);
    return action;
}

}  // namespace

void TMainForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* filesMenu = bar->addMenu(QStringLiteral("&Files"));
    AddCommands(*this, *filesMenu, kFilesMenu);
    connect(filesMenu, &QMenu::aboutToShow, this, &TMainForm::NameUndoAndRedo);
    AddCommands(*this, *bar->addMenu(QStringLiteral("&Edit")), kEditMenu);

    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    QAction* setOptions = AddItem(*options, "&Set renaming options",
                                  "Set options for file names/dates/attributes",
                                  [this] { RunCommand(Command::SetOptions); });
    setOptions->setShortcut(QKeySequence(Qt::Key_F5));
    options->addSeparator();
    toolbarToggle_ = AddItem(*options, "Hide &toolbar", "Hide/Show toolbar", [this] { ToggleToolbar(); });
    AddItem(*options, "Preferences...", "", [this] { ShowPreferences(); });
    // A preference of its own item: the Preferences dialog keeps its designed size.
    naturalOrderToggle_ = AddItem(*options, "Sort numbers in names by their value (IMG_2 before IMG_10)",
                                  "Name columns sort, searches and the add-files pane list numbers by value",
                                  [this] { SetNaturalOrder(naturalOrderToggle_->isChecked()); });
    naturalOrderToggle_->setCheckable(true);

    QMenu* quickSettings = bar->addMenu(QStringLiteral("&Quick Settings"));
    AddCommands(*this, *quickSettings, kQuickSettingsMenu);
    AttachPresetsMenu(*quickSettings, {[this]() -> brx::OptionsSet* {
                                           TNameListForm* list = ActiveList();
                                           return list ? &list->OptionsSet : nullptr;
                                       },
                                       {},
                                       [this]() -> brx::UserInterface& { return UI(); }});

    windowMenu_ = bar->addMenu(QStringLiteral("&Window"));
    QMdiArea& area = *mdiArea_;
    windowMenuFixed_ = {
        AddItem(*windowMenu_, "Tile &horizontal", "", [&area] { TileHorizontal(area); }),
        AddItem(*windowMenu_, "Tile &vertical", "", [&area] { TileVertical(area); }),
        AddItem(*windowMenu_, "&Cascade", "", [&area] { area.cascadeSubWindows(); }),
        AddItem(*windowMenu_, "&Arange icons", "", [&area] { ArrangeIcons(area); }),
        windowMenu_->addSeparator(),
        AddItem(*windowMenu_, "&Minimize all", "", [&area] { MinimizeAll(area); }),
        AddItem(*windowMenu_, "&Normalize all", "", [&area] { NormalizeAll(area); }),
    };
    connect(windowMenu_, &QMenu::aboutToShow, this, &TMainForm::UpdateWindowMenu);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    AddItem(*help, "&Help", "Get help", [this] { ShowHelp(); });
    AddItem(*help, "&Introduction", "Introduction screen in help file",
            [this] { ShowHelp(HelpContext(1)); });
    AddItem(*help, "How to &get help", "Help on help system",
            [this] { ShowHelp(QString::fromLatin1(kHelpOnHelp)); });
    help->addSeparator();
    AddItem(*help, "&About", "About Brixtol", [this] { ShowAbout(); });

    resetOptionsMenu_ = new QMenu(this);
    AddCommands(*this, *resetOptionsMenu_, kResetOptionsMenu);
}

void TMainForm::BuildToolBar() {
    toolBar_ = addToolBar(QStringLiteral("Toolbar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setFixedHeight(40);
    toolBar_->setIconSize(QSize(24, 24));
    // Fifteen 36-pixel buttons and four separators fit the window's design width: no
    // spacing beyond the separators.
    toolBar_->layout()->setSpacing(0);
    // The toolbar is shown and hidden only through "Hide &toolbar".
    toolBar_->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    for (const ToolEntry& entry : kToolBar) {
        const ToolItem* item = std::get_if<ToolItem>(&entry);
        if (!item) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* action = toolBar_->addAction(ToolbarIcon(item->glyph), QString::fromLatin1(item->toolTip));
        action->setToolTip(QString::fromLatin1(item->toolTip));
        connect(action, &QAction::triggered, this, [this, command = item->command] { RunCommand(command); });
        toolBar_->widgetForAction(action)->setFixedSize(36, 36);
    }
}

void TMainForm::UpdateWindowMenu() {
    // Everything after the fixed items is the list of children, made anew each time.
    const QList<QAction*> actions = windowMenu_->actions();
    for (qsizetype i = static_cast<qsizetype>(windowMenuFixed_.size()); i < actions.size(); ++i)
        delete actions[i];
    const QList<QMdiSubWindow*> children = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    if (children.isEmpty()) return;
    windowMenu_->addSeparator();
    int number = 1;
    for (QMdiSubWindow* child : children) {
        const QString prefix = number < 10 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number);
        QString title = child->windowTitle();
        QAction* action = windowMenu_->addAction(prefix + title.replace(u'&', QStringLiteral("&&")));
        action->setCheckable(true);
        action->setChecked(child == mdiArea_->currentSubWindow());
        connect(action, &QAction::triggered, this, [this, child] { mdiArea_->setActiveSubWindow(child); });
        ++number;
    }
}

}  // namespace brx::ui
