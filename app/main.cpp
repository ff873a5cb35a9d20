#include <QApplication>
#include <string>
#include <vector>

#include "app/program_entry.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brixtol"));
    QApplication::setApplicationVersion(QStringLiteral(BRX_VERSION));
    // The parameters as the process got them, bytes unchanged.
    const std::vector<std::string> parameters(argv + 1, argv + argc);
    return RunBrixtol(application, parameters);
}
