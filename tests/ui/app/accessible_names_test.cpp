// Every window and dialog read as a screen reader reads it: each control the keyboard can
// reach has an accessible name (a caption, a buddy label or a name of its own).
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <memory>

#include "app/about_form.h"
#include "app/main_form.h"
#include "app/preferences_form.h"
#include "platform/os_file_system.h"
#include "tests/ui/app/app_test_support.h"
#include "tests/ui/preview/preview_test_support.h"
#include "ui/edit/edit_form.h"
#include "ui/filelist/name_list_form.h"
#include "ui/help/help_window.h"
#include "ui/options/options_form.h"
#include "ui/preview/preview_form.h"
#include "ui/search/add_files_form.h"
#include "ui/search/file_search_form.h"

using namespace brx;
using namespace brx::ui;

namespace {

// The focusable controls under window that have no accessible name, as "Class objectName".
QStringList Unnamed(QWidget& window) {
    QStringList unnamed;
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isEnabled()) continue;
        // Parts of a compound control (a spin box's editor, a view's viewport) speak for it.
        if (widget->focusProxy() || (widget->parentWidget() && widget->parentWidget()->focusProxy() == widget)) continue;
        if (qobject_cast<QWidget*>(widget->parent()) && widget->parentWidget()->inherits("QAbstractSpinBox")) continue;
        if (widget->parentWidget() && widget->parentWidget()->inherits("QComboBox")) continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        if (!iface) continue;
        if (iface->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QString::fromLatin1(widget->metaObject()->className()) + " " + widget->objectName() + " in " +
                           window.windowTitle();
    }
    return unnamed;
}

}  // namespace

class AccessibleNamesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::ResetStore(); }

    void everyFocusableControlHasAName() {
        QStringList unnamed;
        test::ListFixture f;
        f.Add("a.txt");
        GuiUserInterface& gui = f.gui;
        TNameListForm list(f.options, gui, f.layout);
        unnamed << Unnamed(list);
        {
            auto preview = f.Preview();
            unnamed << Unnamed(*preview);
        }
        OptionsSet defaults = f.options;
        OptionsOwner owner{f.options, defaults, false, [](QuickSetting) {}, [](HelpTopic) {}, &gui};
        TOptionsForm options(owner);
        unnamed << Unnamed(options);
        TFileSearchForm search(list, &defaults, gui);
        unnamed << Unnamed(search);
        TAddFiles add(list, gui, std::nullopt);
        unnamed << Unnamed(add);
        TEditForm edit(f.files, 3, OsFileSystem::Instance(), gui, nullptr);
        unnamed << Unnamed(edit);
        TPreferences preferences(nullptr);
        unnamed << Unnamed(preferences);
        TAboutForm about(nullptr);
        unnamed << Unnamed(about);
        HelpBrowser help;
        unnamed << Unnamed(help);
        TMainForm main(nullptr);
        unnamed << Unnamed(main);
        for (const QString& control : unnamed) qWarning("no accessible name: %s", qPrintable(control));
        QVERIFY2(unnamed.isEmpty(), "focusable controls without an accessible name (listed above)");
    }
};

BRX_APP_TEST_MAIN(AccessibleNamesTest)
#include "accessible_names_test.moc"
