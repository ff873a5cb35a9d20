#pragma once
// "Find and replace" of the name editor (Ctrl+H): a text or a regular expression to find, the
// text to replace it with, and where: in the selected lines or in all lines. "Replace" checks
// the request first: a pattern that does not compile is told with the library's message and
// its position, and the dialog stays open for it to be mended.
#include <QDialog>
#include <memory>

#include "engine/edit/name_replace.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace brx {
class UserInterface;
}

namespace brx::ui {

class TFindReplaceForm : public QDialog {
    Q_OBJECT
public:
    // hasSelection: the editor has selected text, so "Selected lines" can be chosen (and is
    // at the start); messages tells what cannot be used.
    TFindReplaceForm(bool hasSelection, UserInterface& messages, QWidget* owner = nullptr);
    ~TFindReplaceForm() override;

    QLineEdit* FindEdit;
    QLineEdit* ReplaceEdit;
    QCheckBox* RegularExpression;
    QCheckBox* MatchCase;
    QCheckBox* EveryMatch;
    QRadioButton* SelectedLines;
    QRadioButton* AllLines;
    QPushButton* ReplaceButton;
    QPushButton* CancelButton;

    ReplaceRequest Request() const;
    // After "Replace" was accepted: the compiled request.
    std::unique_ptr<NameReplacer> TakeReplacer() { return std::move(replacer_); }
    bool OnlySelectedLines() const;

public slots:
    void accept() override;  // compiles first; stays open with the message when it cannot

private:
    UserInterface& messages_;
    std::unique_ptr<NameReplacer> replacer_;
};

}  // namespace brx::ui
