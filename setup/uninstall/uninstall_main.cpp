// brixtol-uninstall [--unattended [--remove-directory]]: takes Brixtol off the machine again,
// with its progress window, or without a window answering Yes to the first question, the
// directory question as --remove-directory says, and OK (finish now) to the last.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <string>

#include "setup/toolbox/setup_files.h"
#include "setup/uninstall/progress_form.h"
#include "setup/uninstall/uninstall_texts.h"
#include "setup/uninstall/uninstaller.h"

namespace {

class ConsoleDialogs : public brx::setup::UninstallDialogs {
public:
    explicit ConsoleDialogs(bool removeDirectory) : removeDirectory_(removeDirectory) {}
    bool Ask(const std::string&, const std::string& text) override {
        return text.rfind(brx::setup::kEraseDirectoryStart, 0) == 0 ? removeDirectory_ : true;
    }
    bool AskOkCancel(const std::string&, const std::string&) override { return true; }
    void Tell(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    void SetRow(brx::setup::UninstallRow, brx::setup::RowState) override {}

private:
    bool removeDirectory_;
};

}  // namespace

int main(int argc, char** argv) {
    bool unattended = false, removeDirectory = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--unattended") unattended = true;
        else if (arg == "--remove-directory") removeDirectory = true;
        else {
            std::fprintf(stderr, "Usage: brixtol-uninstall [--unattended [--remove-directory]]\n");
            return 2;
        }
    }
    using namespace brx::setup;
    Uninstaller uninstaller(OwnProgramFolder(), Uninstaller::ScopesOfThisUser());
    if (unattended) {
        ConsoleDialogs dialogs(removeDirectory);
        uninstaller.Run(dialogs);
        return 0;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kUninstallCaption));
    TProgressForm form;
    form.show();
    // The work starts once the window is on the screen, and the program ends with it.
    QTimer::singleShot(0, &form, [&] {
        uninstaller.Run(form);
        QApplication::quit();
    });
    return application.exec();
}
