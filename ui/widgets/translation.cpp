/*
 * Loads two catalogues into translators the application owns, through which engine texts are then
 * looked up.
 */
#include "ui/widgets/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace brx::ui {

bool InstallTranslation(QCoreApplication& application) {
    const QLocale locale;
    auto* qt = new QTranslator(&application);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    auto* own = new QTranslator(&application);
    if (!own->load(locale, QStringLiteral("brixtol"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        delete own;
        return false;
    }
    // Qt asks the last installed translator first, so the program's entries win over Qt's.
    QCoreApplication::installTranslator(own);
    return true;
}

QString EngineText(const std::string& text) {
    // The key is a run-time value, so lupdate cannot collect it from this call.
    return QCoreApplication::translate("Engine", text.c_str());
}

}  // namespace brx::ui
