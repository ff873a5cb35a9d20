/*
 * Builds a small dialog in its constructor. Its one button accepts the dialog, and the two getters
 * read the boxes' live state, so they can still be asked after it closes, as long as the object
 * exists.
 */
#include "setup/finished_form.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "setup/install/install_texts.h"

// CustomizeWindowHint drops the default title bar hints, so only the title itself is requested.
TFinishedForm::TFinishedForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QString::fromUtf8(brx::setup::kFinishedCaption));
    auto* heading = new QLabel(QString::fromUtf8(brx::setup::kFinishedHeading), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    viewReadme_ = new QCheckBox(QStringLiteral("View Readme.txt"), this);
    runBrixtol_ = new QCheckBox(QStringLiteral("Run Brixtol now!"), this);
    viewReadme_->setChecked(true);
    runBrixtol_->setChecked(true);
    finish_ = new QPushButton(QStringLiteral("Finish"), this);
    finish_->setDefault(true);
    connect(finish_, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addSpacing(8);
    layout->addWidget(viewReadme_);
    layout->addWidget(runBrixtol_);
    layout->addSpacing(8);
    layout->addWidget(finish_, 0, Qt::AlignHCenter);
    // Ties the dialog to the layout's size hint: it follows the texts and font, and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TFinishedForm::ViewReadme() const { return viewReadme_->isChecked(); }
bool TFinishedForm::RunBrixtol() const { return runBrixtol_->isChecked(); }
