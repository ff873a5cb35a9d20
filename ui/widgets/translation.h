#pragma once
// The windows in the user's language: the program's catalogue (resources/translations, built
// into the program) and Qt's own for its standard buttons, chosen by the locale (LANG);
// English, the texts' own language, wherever a catalogue has no entry.
#include <QString>
#include <string>

class QCoreApplication;

namespace brx::ui {

// Loads and installs the catalogues for QLocale() (the system's, or one set as default);
// returns whether the program's own catalogue was found for it.
bool InstallTranslation(QCoreApplication& application);

// A text of the layers without Qt (engine, file list, options), shown in a window: one
// catalogue, context "Engine", holds their fixed texts; a text it does not hold, such as one
// naming a file, stays as it is.
QString EngineText(const std::string& text);

}  // namespace brx::ui
