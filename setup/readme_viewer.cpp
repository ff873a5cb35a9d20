#include "setup/readme_viewer.h"

#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>

namespace brx::setup {

QPlainTextEdit* ShowReadme(const QString& path) {
    auto* viewer = new QPlainTextEdit;
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(QStringLiteral("Readme.txt"));
    viewer->setAccessibleName(QStringLiteral("Readme.txt"));
    viewer->setReadOnly(true);
    viewer->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QFile file(path);
    viewer->setPlainText(file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                        : QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
    viewer->resize(640, 480);
    viewer->show();
    return viewer;
}

}  // namespace brx::setup
