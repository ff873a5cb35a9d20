#pragma once
// TOptionsForm, the options dialog: edits the options set of one file list window. It loads
// every control from the owner's set when it opens; "&OK" checks the fields and stores them
// into that set, "&Default" into the default set instead. A field the check refuses leaves
// the set as it was and the dialog open.
#include <QDialog>
#include <memory>

#include "options/options_record.h"
#include "ui/options/options_owner.h"

class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;

namespace brx::ui {

class DatesPage;
class GuiUserInterface;
class LiveExample;
class NamesPage;

class TOptionsForm : public QDialog {
    Q_OBJECT
public:
    TOptionsForm(OptionsOwner owner, QWidget* parent = nullptr);
    ~TOptionsForm() override;

    // Every control from the owner's set, then the enabling rules.
    void LoadFromSet();

    void OkClick();       // commit into the owner's set (and the defaults with "Save every time"), close
    void DefaultClick();  // commit into the default set; the dialog stays open
    void ConventionsClick();
    // The owner's command on its set, then the load: changes not committed are lost.
    void QuickSettingClick(QuickSetting command);

    QMenuBar* MenuBar;
    QMenu* QuickSettingsMenu;
    QTabWidget* Pages;
    NamesPage* Names;
    DatesPage* Dates;
    LiveExample* Example;
    QPushButton* ConventionsButton;
    QPushButton* DefaultButton;
    QPushButton* CancelButton;
    QPushButton* OkButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;  // F1: the help topic of the focused control

private:
    // The dialog's fields into set, over what it holds; checked first, so that set is
    // unchanged (and the user told) when a field is refused. tryDate: the date field is tried
    // on the clock as well.
    bool StoreInto(OptionsSet& set, bool tryDate);
    void Refuse(const std::string& message, QWidget* field);
    // The live example from the fields as they stand.
    void ComposeExample();

    OptionsOwner owner_;
    std::unique_ptr<GuiUserInterface> ownMessages_;
    UserInterface* messages_;
};

}  // namespace brx::ui
