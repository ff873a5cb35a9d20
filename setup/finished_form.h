#pragma once
// The dialog at the end of an installation: "View Readme.txt" and "Run Brixtol now!", both
// ticked, and "Finish". It has no system menu: "Finish" is the way out.
#include <QDialog>

class QCheckBox;
class QPushButton;

class TFinishedForm : public QDialog {
    Q_OBJECT
public:
    explicit TFinishedForm(QWidget* parent = nullptr);

    bool ViewReadme() const;
    bool RunBrixtol() const;

    QCheckBox* ViewReadmeBox() const { return viewReadme_; }
    QCheckBox* RunBrixtolBox() const { return runBrixtol_; }
    QPushButton* FinishButton() const { return finish_; }

private:
    QCheckBox* viewReadme_;
    QCheckBox* runBrixtol_;
    QPushButton* finish_;
};
