// Every window and dialog read as a screen reader reads it: each control the keyboard can
// reach has an accessible name (a caption, a buddy label or a name of its own); and F1 in
// each leads to a topic of the help file.
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <functional>
#include <memory>

#include "app/about_form.h"
#include "app/main_form.h"
#include "app/preferences_form.h"
#include "platform/os_file_system.h"
#include "tests/ui/app/app_test_support.h"
#include "tests/ui/preview/preview_test_support.h"
#include "ui/edit/edit_form.h"
#include "ui/filelist/name_list_form.h"
#include "ui/help/help_anchor.h"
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

    // Each window and dialog, one at a time, while it lives.
    void walk(const std::function<void(QWidget& window)>& look) {
        test::ListFixture f;
        f.Add("a.txt");
        GuiUserInterface& gui = f.gui;
        TNameListForm list(f.options, gui, f.layout);
        look(list);
        {
            auto preview = f.Preview();
            look(*preview);
        }
        OptionsSet defaults = f.options;
        OptionsOwner owner{f.options, defaults, false, [](QuickSetting) {}, [](HelpTopic) {}, &gui};
        TOptionsForm options(owner);
        look(options);
        TFileSearchForm search(list, &defaults, gui);
        look(search);
        TAddFiles add(list, gui, std::nullopt);
        look(add);
        TEditForm edit(f.files, 3, OsFileSystem::Instance(), gui, nullptr);
        look(edit);
        TPreferences preferences(nullptr);
        look(preferences);
        TAboutForm about(nullptr);
        look(about);
        HelpBrowser help;
        look(help);
        TMainForm main(nullptr);
        look(main);
    }

private slots:
    void init() { test::ResetStore(); }

    void everyFocusableControlHasAName() {
        QStringList unnamed;
        walk([&](QWidget& window) { unnamed << Unnamed(window); });
        for (const QString& control : unnamed) qWarning("no accessible name: %s", qPrintable(control));
        QVERIFY2(unnamed.isEmpty(), "focusable controls without an accessible name (listed above)");
    }

    // F1 on a window opens a topic the help file has (the about box has the start's).
    void everyWindowsHelpTopicIsInTheHelpFile() {
        QFile file(TMainForm::HelpUrl({}).toLocalFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QStringList missing;
        walk([&](QWidget& window) {
            const QString topic = HelpAnchorOf(&window);
            if (topic.isEmpty() && !qobject_cast<TAboutForm*>(&window)) missing << window.windowTitle() + " (no topic)";
            if (!topic.isEmpty() && !html.contains(QStringLiteral("id=\"%1\"").arg(topic)))
                missing << window.windowTitle() + " (" + topic + ")";
        });
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }
};

BRX_APP_TEST_MAIN(AccessibleNamesTest)
#include "accessible_names_test.moc"
