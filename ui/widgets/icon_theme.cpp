/*
 * Chooses the icon theme for Qt, keeping the current one when it is installed and is not plain
 * hicolor. ChooseIconTheme first adds the icon folders that exist to Qt's search paths, because
 * IconThemeInstalled looks only there. If neither fallback is installed, the theme name stays as
 * it was.
 */
#include "ui/widgets/icon_theme.h"

#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>

#include "platform/home_directory.h"
#include "ui/widgets/byte_text.h"

namespace brx::ui {

namespace {

// Where the freedesktop.org icon themes live; a platform without a desktop's theme support
// (the offscreen one) looks in none of them.
void SearchTheDesktopsIconFolders() {
    QStringList paths = QIcon::themeSearchPaths();
    QStringList folders{brx::ui::TextOfBytes(brx::HomeDirectory()) + QStringLiteral("/.icons")};
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/icons");
    bool added = false;
    for (const QString& folder : folders) {
        // Skips folders Qt already searches, so the list gets no duplicates.
        if (paths.contains(folder) || !QFileInfo(folder).isDir()) continue;
        paths << folder;
        added = true;
    }
    if (added) QIcon::setThemeSearchPaths(paths);
}

}  // namespace

bool IconThemeInstalled(const QString& name) {
    if (name.isEmpty()) return false;
    // A theme counts as installed only when its folder holds an index.theme.
    for (const QString& folder : QIcon::themeSearchPaths())
        if (QFileInfo::exists(folder + u'/' + name + QStringLiteral("/index.theme"))) return true;
    return false;
}

void ChooseIconTheme() {
    SearchTheDesktopsIconFolders();
    const QString desktop = QIcon::themeName();
    if (desktop != QStringLiteral("hicolor") && IconThemeInstalled(desktop)) return;
    for (const QString& name : {QStringLiteral("Adwaita"), QStringLiteral("hicolor")}) {
        if (IconThemeInstalled(name)) {
            QIcon::setThemeName(name);
            return;
        }
    }
}

}  // namespace brx::ui
