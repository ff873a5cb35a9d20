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

// One clickable row of a menu table. The texts are untranslated literals: QT_TRANSLATE_NOOP only
// marks them for the translation tools, and AddCommands looks them up with TMainForm::tr when the
// menu is built. The context named in each macro must therefore stay the class's full name,
// brx::ui::TMainForm, or the lookup misses the translation.
struct MenuItem {
    const char* caption;
    const char* hint;
    const char* shortcut;
    Command command;
};
// A separator line between two menu items or tool buttons.
struct Separator {};
using MenuEntry = std::variant<MenuItem, Separator>;

// Rows appear in table order. A shortcut must differ from the others of the window, F5 in
// BuildMenus included: Qt treats a key shared by two enabled actions as ambiguous and triggers
// neither. The Undo and Redo captions are starting texts, since NameUndoAndRedo runs whenever this
// menu is about to open.
const MenuEntry kFilesMenu[] = {
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "&Start renaming"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Start processing"), "F9", Command::StartRenaming},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "&Edit manually"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Edit file list as text"), "F10", Command::EditManually},
    Separator{},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "&New file list"), "", "Ctrl+N", Command::NewList},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "&Import file list"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Import a file list form a text file"), "Ctrl+O", Command::ImportList},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "A&dd to file list"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Add a file list form a text file to the file list"), "Ctrl+I",
             Command::AddListFile},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "S&ave file list"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Save file list in a text file"), "Ctrl+S", Command::SaveList},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Und&o last renaming"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Undo the last renaming"), "Ctrl+Z", Command::UndoRenaming},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "&Redo renaming"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Carry out the renaming undone last again"), "Ctrl+Shift+Z", Command::RedoRenaming},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Renaming &history..."), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "The last renamings, to undo or redo"), "", Command::RenamingHistory},
    Separator{},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "S&earch for files"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Search for and add files to file list"), "", Command::SearchFiles},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "&Add"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Add files to file list"), "", Command::AddFiles},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "&Unlist"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Unlist files from file list"), "", Command::Unlist},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "S&elect all"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Select all files in file list"), "", Command::SelectAll},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "U&nlist all"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Unlist all files in file list"), "", Command::UnlistAll},
    Separator{},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "E&xit"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Exit Brixtol"), "", Command::Exit},
};

// These go through RunCommand like the file commands. The table has no separator, yet its element
// type is MenuEntry so that AddCommands accepts it.
const MenuEntry kEditMenu[] = {
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "&Copy"), "", "", Command::Copy},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "C&ut"), "", "", Command::Cut},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "&Paste"), "", "", Command::Paste},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "&Delete"), "", "", Command::Delete},
};

// BuildMenus hands the same menu to AttachPresetsMenu once these rows are in. The three commands
// for names, dates and attributes, and ResetAll, also stand in kResetOptionsMenu, so a change to
// what they offer concerns both tables.
const MenuEntry kQuickSettingsMenu[] = {
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "&Reset all"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Reset all options"), "", Command::ResetAll},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Reset &names"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Reset name options"), "", Command::ResetNames},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Reset &dates"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Reset date options"), "", Command::ResetDates},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "&Reset &attributes"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Reset attribute options"), "", Command::ResetAttributes},
    Separator{},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "&Open"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Read settings from a file"), "", Command::OpenOptions},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "&Save as"), QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Save settings in a file"), "", Command::SaveOptionsAs},
};

// The rows of the separate popup menu. It is filled after the menu bar, which decides whose
// actions CommandActions ends up holding for the four reset commands.
const MenuEntry kResetOptionsMenu[] = {
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "&All options"), "", "", Command::ResetAll},
    Separator{},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "&Name options"), "", "", Command::ResetNames},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "&Date options"), "", "", Command::ResetDates},
    MenuItem{QT_TRANSLATE_NOOP("brx::ui::TMainForm", "A&ttribute options"), "", "", Command::ResetAttributes},
};

// One toolbar button. The single text serves as both the action's text and its tool tip, and is
// translated in BuildToolBar.
struct ToolItem {
    ToolGlyph glyph;
    const char* toolTip;
    Command command;
};
using ToolEntry = std::variant<ToolItem, Separator>;

// The buttons from left to right. Adding one means checking the width: fifteen buttons of 36
// pixels already take 540, before the four separators. MoveUp and MoveDown are in no menu table,
// so CommandActions has no entry for them.
const ToolEntry kToolBar[] = {
    ToolItem{ToolGlyph::Preview, QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Preview renaming"), Command::StartRenaming},
    ToolItem{ToolGlyph::EditAsText, QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Edit file list as text"), Command::EditManually},
    Separator{},
    ToolItem{ToolGlyph::NewList, QT_TRANSLATE_NOOP("brx::ui::TMainForm", "New file list"), Command::NewList},
    ToolItem{ToolGlyph::OpenList, QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Open file list"), Command::ImportList},
    ToolItem{ToolGlyph::SaveList, QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Save file list"), Command::SaveList},
    Separator{},
    ToolItem{ToolGlyph::Search, QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Search for and add files to file list"), Command::SearchFiles},
    ToolItem{ToolGlyph::AddFiles, QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Add files to file list"), Command::AddFiles},
    ToolItem{ToolGlyph::Unlist, QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Unlist files from file list"), Command::Unlist},
    ToolItem{ToolGlyph::SelectAll, QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Select all files in file list"), Command::SelectAll},
    ToolItem{ToolGlyph::UnlistAll, QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Unlist all files in file list"), Command::UnlistAll},
    Separator{},
    ToolItem{ToolGlyph::MoveUp, QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Move files up"), Command::MoveUp},
    ToolItem{ToolGlyph::MoveDown, QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Move files down"), Command::MoveDown},
    Separator{},
    ToolItem{ToolGlyph::Options, QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Set options"), Command::SetOptions},
    ToolItem{ToolGlyph::ResetOptions, QT_TRANSLATE_NOOP("brx::ui::TMainForm", "Reset options"), Command::ResetOptionsMenu},
    ToolItem{ToolGlyph::About, QT_TRANSLATE_NOOP("brx::ui::TMainForm", "About Brixtol"), Command::About},
};

// Taking the table as a reference to an array lets the compiler deduce N, so a row added to a
// table needs no count changed here.
template <std::size_t N>
void AddCommands(TMainForm& form, QMenu& menu, const MenuEntry (&entries)[N]) {
    for (const MenuEntry& entry : entries) {
        // get_if gives null when the entry holds the other alternative, which here can only be a
        // Separator.
        const MenuItem* item = std::get_if<MenuItem>(&entry);
        if (!item) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(TMainForm::tr(item->caption));
        action->setStatusTip(TMainForm::tr(item->hint));
        action->setShortcut(QKeySequence(QString::fromLatin1(item->shortcut)));
        // The command is copied into the lambda, while the form is held by reference. Naming the
        // form as the context object drops the connection when the form is destroyed, so the
        // handler cannot run on a dead window.
        QObject::connect(action, &QAction::triggered, &form,
                         [&form, command = item->command] { form.RunCommand(command); });
        // A command met twice keeps the action added last. ResetAll is first stored from the Quick
        // Settings menu, then replaced by the action of the reset options menu; code that changes
        // an action through this map reaches just that one of the two.
        form.CommandActions[item->command] = action;
    }
}

// A menu item that is no command of the dispatch tables.
QAction* AddItem(QMenu& menu, const QString& caption, const QString& hint,
                 const std::function<void()>& handler) {
    QAction* action = menu.addAction(caption);
    action->setStatusTip(hint);
    // No context object is given, so the connection lasts as long as the action, which the menu
    // owns. A handler must not capture anything that can die before the menu; the callers here
    // capture the window or its MDI area.
    QObject::connect(action, &QAction::triggered, handler);
    return action;
}

}  // namespace

// Rows that are plain commands come from the tables through AddCommands; items that need a kept
// pointer, or call a method directly, are made with AddItem and do not enter CommandActions. The
// MDI area must exist before this runs, because it is dereferenced for the window menu.
void TMainForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* filesMenu = bar->addMenu(tr("&Files"));
    AddCommands(*this, *filesMenu, kFilesMenu);
    // What Undo and Redo would act on changes while the program runs, so their names are worked
    // out at each opening and not once here.
    connect(filesMenu, &QMenu::aboutToShow, this, &TMainForm::NameUndoAndRedo);
    AddCommands(*this, *bar->addMenu(tr("&Edit")), kEditMenu);

    QMenu* options = bar->addMenu(tr("&Options"));
    // Made by AddItem, so CommandActions has no SetOptions entry, although the click takes the
    // same RunCommand path as the toolbar button.
    QAction* setOptions = AddItem(*options, tr("&Set renaming options"), tr("Set options for file names/dates/attributes"),
                                  [this] { RunCommand(Command::SetOptions); });
    setOptions->setShortcut(QKeySequence(Qt::Key_F5));
    options->addSeparator();
    // The pointer is kept because ToolbarToggleAction hands this item out after the menus are
    // built.
    toolbarToggle_ = AddItem(*options, tr("Hide &toolbar"), tr("Hide/Show toolbar"), [this] { ToggleToolbar(); });
    AddItem(*options, tr("Preferences..."), QString(), [this] { ShowPreferences(); });
    // A preference of its own item: the Preferences dialog keeps its designed size.
    naturalOrderToggle_ = AddItem(*options, tr("Sort numbers in names by their value (IMG_2 before IMG_10)"), tr("Name columns sort, searches and the add-files pane list numbers by value"),
                                  [this] { SetNaturalOrder(naturalOrderToggle_->isChecked()); });
    // Qt flips the tick before it emits triggered, so the handler above reads the new state.
    // Setting the tick from code emits toggled but not triggered, and so does not call
    // SetNaturalOrder.
    naturalOrderToggle_->setCheckable(true);

    QMenu* quickSettings = bar->addMenu(tr("&Quick Settings"));
    AddCommands(*this, *quickSettings, kQuickSettingsMenu);
    // Callbacks are passed instead of values because the active list window changes after the menu
    // is built. The first one gives null when no list is active, so its result must be tested
    // before use.
    AttachPresetsMenu(*quickSettings, {[this]() -> brx::OptionsSet* {
                                           TNameListForm* list = ActiveList();
                                           return list ? &list->OptionsSet : nullptr;
                                       },
                                       {},
                                       [this]() -> brx::UserInterface& { return UI(); }});

    windowMenu_ = bar->addMenu(tr("&Window"));
    QMdiArea& area = *mdiArea_;
    // The elements of a braced list are evaluated from left to right, so this is also the order in
    // the menu. UpdateWindowMenu uses the size, seven with the separator, as the index where the
    // list of children begins: a fixed item added later must go inside this list, or it is deleted
    // at the next opening. Capturing the local reference refers to the area itself, so the
    // handlers stay valid after this method returns.
    windowMenuFixed_ = {
        AddItem(*windowMenu_, tr("Tile &horizontal"), QString(), [&area] { TileHorizontal(area); }),
        AddItem(*windowMenu_, tr("Tile &vertical"), QString(), [&area] { TileVertical(area); }),
        AddItem(*windowMenu_, tr("&Cascade"), QString(), [&area] { area.cascadeSubWindows(); }),
        AddItem(*windowMenu_, tr("&Arange icons"), QString(), [&area] { ArrangeIcons(area); }),
        windowMenu_->addSeparator(),
        AddItem(*windowMenu_, tr("&Minimize all"), QString(), [&area] { MinimizeAll(area); }),
        AddItem(*windowMenu_, tr("&Normalize all"), QString(), [&area] { NormalizeAll(area); }),
    };
    // The children's titles, number and active window are read at opening time, so nothing has to
    // update this menu when a list window opens, closes or is renamed.
    connect(windowMenu_, &QMenu::aboutToShow, this, &TMainForm::UpdateWindowMenu);

    QMenu* help = bar->addMenu(tr("&Help"));
    AddItem(*help, tr("&Help"), tr("Get help"), [this] { ShowHelp(); });
    AddItem(*help, tr("&Introduction"), tr("Introduction screen in help file"),
            [this] { ShowHelp(HelpContext(1)); });
    AddItem(*help, tr("How to &get help"), tr("Help on help system"),
            [this] { ShowHelp(QString::fromLatin1(kHelpOnHelp)); });
    help->addSeparator();
    AddItem(*help, tr("&About"), tr("About Brixtol"), [this] { ShowAbout(); });

    // This menu is not put on the menu bar; the window is its parent and deletes it.
    resetOptionsMenu_ = new QMenu(this);
    AddCommands(*this, *resetOptionsMenu_, kResetOptionsMenu);
}

// Each button gets an action of its own, separate from the menu item for the same command and
// without a shortcut. Both end in RunCommand, so F9 belongs to the menu item alone and stays
// unambiguous.
void TMainForm::BuildToolBar() {
    toolBar_ = addToolBar(QStringLiteral("Toolbar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    // The height leaves 4 pixels beyond the 36-pixel buttons set below; change the two together.
    toolBar_->setFixedHeight(40);
    toolBar_->setIconSize(QSize(24, 24));
    // Fifteen 36-pixel buttons and four separators fit the window's design width: no
    // spacing beyond the separators.
    toolBar_->layout()->setSpacing(0);
    // The toolbar is shown and hidden only through "Hide &toolbar".
    toolBar_->toggleViewAction()->setEnabled(false);
    // By default a right click on a QMainWindow opens a popup listing its toolbars, which would be
    // another way to the toggle action disabled above.
    setContextMenuPolicy(Qt::NoContextMenu);
    for (const ToolEntry& entry : kToolBar) {
        const ToolItem* item = std::get_if<ToolItem>(&entry);
        if (!item) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* action = toolBar_->addAction(ToolbarIcon(item->glyph), tr(item->toolTip));
        action->setToolTip(tr(item->toolTip));
        connect(action, &QAction::triggered, this, [this, command = item->command] { RunCommand(command); });
        // The toolbar creates the button widget while adding the action, so it can be looked up
        // and sized at once. The fixed size keeps a style or font from widening the row.
        toolBar_->widgetForAction(action)->setFixedSize(36, 36);
    }
}

// With two lists, A and B, the fixed items are followed by a separator, "&1 A" and "&2 B", and the
// current one is ticked.
void TMainForm::UpdateWindowMenu() {
    // Everything after the fixed items is the list of children, made anew each time.
    const QList<QAction*> actions = windowMenu_->actions();
    // The loop walks a copy of the action list, so the indexes hold although deleting an action
    // also takes it out of the menu. After an opening with three children there are 11 actions,
    // and indexes 7 to 10 go: the separator and the three children.
    for (qsizetype i = static_cast<qsizetype>(windowMenuFixed_.size()); i < actions.size(); ++i)
        delete actions[i];
    const QList<QMdiSubWindow*> children = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    // Leaving before the separator is added keeps a stray line from ending the menu when there are
    // no children.
    if (children.isEmpty()) return;
    windowMenu_->addSeparator();
    int number = 1;
    for (QMdiSubWindow* child : children) {
        // Only 1 to 9 get a mnemonic, since a mnemonic is a single key: the tenth child reads "10
        // " with no underlined digit.
        const QString prefix = number < 10 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number);
        QString title = child->windowTitle();
        // A single ampersand in a menu text marks a mnemonic, so those in the title are doubled to
        // be shown: a third child titled "R&D" becomes "&3 R&&D".
        QAction* action = windowMenu_->addAction(prefix + title.replace(u'&', QStringLiteral("&&")));
        action->setCheckable(true);
        // currentSubWindow still names the child when the frame is not the active window, where
        // activeSubWindow may give null.
        action->setChecked(child == mdiArea_->currentSubWindow());
        connect(action, &QAction::triggered, this, [this, child] { mdiArea_->setActiveSubWindow(child); });
        ++number;
    }
}

}  // namespace brx::ui
