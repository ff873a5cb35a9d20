/*
 * Builds the borderless about box entirely in its constructor. The picture labels are made first,
 * so the title, memo and button created after them lie on top. Every child has this dialog as its
 * Qt parent, which deletes it, and the OK button closes the dialog through accept.
 */
#include "app/about_form.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>

#include "ui/widgets/program_pictures.h"
#include "ui/widgets/widget_placement.h"

namespace brx::ui {

TAboutForm::TAboutForm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("About Brixtol 7.0"));
    setFixedSize(609, 306);

    auto* background = new QLabel(this);
    // Starting 3 pixels outside the window, the picture still reaches x 603 and y 303, so it
    // covers the whole 600 by 300 ellipse of the mask.
    background->setGeometry(-3, -3, 606, 306);
    background->setPixmap(AboutBackground(QSize(606, 306)));

    auto* emblem = new QLabel(this);
    emblem->setGeometry(454, 112, 72, 95);
    emblem->setPixmap(AboutEmblem(QSize(72, 95)));

    TitleLabel = new QLabel(QStringLiteral("Brixtol"), this);
    QFont bold(QStringLiteral("Arial"), 26, QFont::Bold);
    TitleLabel->setFont(bold);
    TitleLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    TitleLabel->move(8, 140);
    // No layout sizes this label. It is measured here, after font and style are set, or the large
    // text would be cut off.
    TitleLabel->adjustSize();

    InfoMemo = new QPlainTextEdit(this);
    InfoMemo->setAccessibleName(QStringLiteral("About Brixtol"));
    InfoMemo->setGeometry(158, 176, 281, 46);
    InfoMemo->setReadOnly(true);
    InfoMemo->setFrameShape(QFrame::NoFrame);
    InfoMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InfoMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InfoMemo->setStyleSheet(QStringLiteral("background: rgba(255,255,255,200); font-size: 8pt;"));
    InfoMemo->setPlainText(QStringLiteral("Brixtol, the batch file renamer\nVersion " BRX_VERSION
                                          "\nReleased under the MIT licence"));

    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setGeometry(254, 236, 89, 25);
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);

    setMask(QRegion(0, 0, 600, 300, QRegion::Ellipse));
    CentreOnScreen(*this);
}

}  // namespace brx::ui
