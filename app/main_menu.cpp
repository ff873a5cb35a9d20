// The main window's menus, toolbar and the window menu's list of children.
#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "app/main_form.h"
#include "app/mdi_arrangement.h"
#include "ui/widgets/toolbar_glyphs.h"

namespace {

enum class TTarget { Tool, Options, Edit };

struct TCommandItem {
    const char* caption;  // nullptr: a separator line
    const char* hint;
    const char* shortcut;
    TTarget target;
    int tag;
};

constexpr TCommandItem kFilesMenu[] = {
    {"&Start renaming", "Start processing", "F9", TTarget::Tool, 1},
    {"&Edit manually", "Edit file list as text", "F10", TTarget::Tool, 14},
    {nullptr, "", "", TTarget::Tool, 0},
    {"&New file list", "", "Ctrl+N", TTarget::Tool, 2},
    {"&Import file list", "Import a file list form a text file", "Ctrl+O", TTarget::Tool, 3},
    {"A&dd to file list", "Add a file list form a text file to the file list", "Ctrl+I",
     TTarget::Tool, 16},
    {"S&ave file list", "Save file list in a text file", "Ctrl+S", TTarget::Tool, 4},
    {nullptr, "", "", TTarget::Tool, 0},
    {"S&earch for files", "Search for and add files to file list", "", TTarget::Tool, 5},
    {"&Add", "Add files to file list", "", TTarget::Tool, 6},
    {"&Unlist", "Unlist files from file list", "", TTarget::Tool, 7},
    {"S&elect all", "Select all files in file list", "", TTarget::Tool, 8},
    {"U&nlist all", "Unlist all files in file list", "", TTarget::Tool, 9},
    {nullptr, "", "", TTarget::Tool, 0},
    {"E&xit", "Exit Brixtol", "", TTarget::Tool, 100},
};

constexpr TCommandItem kEditMenu[] = {
    {"&Copy", "", "", TTarget::Edit, 1},
    {"C&ut", "", "", TTarget::Edit, 2},
    {"&Paste", "", "", TTarget::Edit, 4},
    {"&Delete", "", "", TTarget::Edit, 3},
};

constexpr TCommandItem kQuickSettingsMenu[] = {
    {"&Reset all", "Reset all options", "", TTarget::Options, 7},
    {"Reset &names", "Reset name options", "", TTarget::Options, 4},
    {"Reset &dates", "Reset date options", "", TTarget::Options, 5},
    {"&Reset &attributes", "Reset attribute options", "", TTarget::Options, 6},
    {nullptr, "", "", TTarget::Options, 0},
    {"&Open", "Read settings from a file", "", TTarget::Options, 8},
    {"&Save as", "Save settings in a file", "", TTarget::Options, 9},
};

constexpr TCommandItem kResetOptionsPop[] = {
    {"&All options", "", "", TTarget::Options, 7},
    {nullptr, "", "", TTarget::Options, 0},
    {"&Name options", "", "", TTarget::Options, 4},
    {"&Date options", "", "", TTarget::Options, 5},
    {"A&ttribute options", "", "", TTarget::Options, 6},
};

struct TToolItem {
    TToolGlyph glyph;  // ignored for a separator
    const char* toolTip;  // nullptr: a separator line
    TTarget target;
    int tag;
};

constexpr TToolItem kToolBar[] = {
    {TToolGlyph::Preview, "Preview renaming", TTarget::Tool, 1},
    {TToolGlyph::EditAsText, "Edit file list as text", TTarget::Tool, 14},
    {TToolGlyph::Preview, nullptr, TTarget::Tool, 0},
    {TToolGlyph::NewList, "New file list", TTarget::Tool, 2},
    {TToolGlyph::OpenList, "Open file list", TTarget::Tool, 3},
    {TToolGlyph::SaveList, "Save file list", TTarget::Tool, 4},
    {TToolGlyph::Preview, nullptr, TTarget::Tool, 0},
    {TToolGlyph::Search, "Search for and add files to file list", TTarget::Tool, 5},
    {TToolGlyph::AddFiles, "Add files to file list", TTarget::Tool, 6},
    {TToolGlyph::Unlist, "Unlist files from file list", TTarget::Tool, 7},
    {TToolGlyph::SelectAll, "Select all files in file list", TTarget::Tool, 8},
    {TToolGlyph::UnlistAll, "Unlist all files in file list", TTarget::Tool, 9},
    {TToolGlyph::Preview, nullptr, TTarget::Tool, 0},
    {TToolGlyph::MoveUp, "Move files up", TTarget::Tool, 10},
    {TToolGlyph::MoveDown, "Move files down", TTarget::Tool, 11},
    {TToolGlyph::Preview, nullptr, TTarget::Tool, 0},
    {TToolGlyph::Options, "Set options", TTarget::Options, 1},
    {TToolGlyph::ResetOptions, "Reset options", TTarget::Tool, 13},
    {TToolGlyph::About, "About Brixtol", TTarget::Tool, 15},
};

// The handler a command goes to, with its tag.
void Dispatch(TMainForm& form, TTarget target, int tag) {
    switch (target) {
    case TTarget::Tool: form.ToolButtonClick(tag); break;
    case TTarget::Options: form.OptionsClick(tag); break;
    case TTarget::Edit: form.EditItemClick(tag); break;
    }
}

template <std::size_t N>
void AddCommands(TMainForm& form, QMenu& menu, const TCommandItem (&items)[N]) {
    for (const TCommandItem& item : items) {
        if (!item.caption) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromLatin1(item.caption));
        action->setStatusTip(QString::fromLatin1(item.hint));
        action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        action->setData(item.tag);
        QObject::connect(action, &QAction::triggered, &form,
                         [&form, target = item.target, tag = item.tag] { Dispatch(form, target, tag); });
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
    AddCommands(*this, *bar->addMenu(QStringLiteral("&Files")), kFilesMenu);
    AddCommands(*this, *bar->addMenu(QStringLiteral("&Edit")), kEditMenu);

    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    QAction* setOptions = AddItem(*options, "&Set renaming options",
                                  "Set options for file names/dates/attributes",
                                  [this] { OptionsClick(1); });
    setOptions->setShortcut(QKeySequence(Qt::Key_F5));
    setOptions->setData(1);
    options->addSeparator();
    toolbarToggle_ = AddItem(*options, "Hide &toolbar", "Hide/Show toolbar", [this] { ToggleToolbar(); });
    AddItem(*options, "Preferences...", "", [this] { Preferences1Click(); });

    AddCommands(*this, *bar->addMenu(QStringLiteral("&Quick Settings")), kQuickSettingsMenu);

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
    AddItem(*help, "&About", "About Brixtol", [this] { AboutClick(); });

    resetOptionsPop_ = new QMenu(this);
    AddCommands(*this, *resetOptionsPop_, kResetOptionsPop);
}

void TMainForm::BuildToolBar() {
    toolBar_ = addToolBar(QStringLiteral("Toolbar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setFixedHeight(40);
    toolBar_->setIconSize(QSize(24, 24));
    // The toolbar is shown and hidden only through "Hide &toolbar".
    toolBar_->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    for (const TToolItem& item : kToolBar) {
        if (!item.toolTip) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* action = toolBar_->addAction(ToolbarIcon(item.glyph), QString::fromLatin1(item.toolTip));
        action->setToolTip(QString::fromLatin1(item.toolTip));
        action->setData(item.tag);
        connect(action, &QAction::triggered, this,
                [this, target = item.target, tag = item.tag] { Dispatch(*this, target, tag); });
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
