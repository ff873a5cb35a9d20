/*
 * Builds a row of five labels once and afterwards rewrites only the three that hold values.
 */
#include "ui/grid/grid_status_bar.h"

#include <QLabel>

namespace brx::ui {

GridStatusBar::GridStatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);  // the child window's frame is sized, not the bar
    const std::array<std::pair<const char*, int>, 5> panels = {
        {{"Files:", 28}, {"", 60}, {"Marked:", 45}, {"", 60}, {"", 50}}};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        auto* label = new QLabel(QString::fromLatin1(panels[i].first), this);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setMinimumWidth(panels[i].second);
        // The captions have no bevel; the values do.
        if (i % 2 == 1 || i == 4) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Stretch 1 gives the file panel the width left over; the others have stretch 0.
        addWidget(label, i == 4 ? 1 : 0);
        panels_[i] = label;
    }
}

// Panels 0 and 2 hold the fixed captions and are not touched.
void GridStatusBar::Show(std::size_t count, std::size_t marked, const QString& file) {
    panels_[1]->setText(QString::number(count));
    panels_[3]->setText(QString::number(marked));
    panels_[4]->setText(file);
}

QString GridStatusBar::PanelText(int panel) const {
    // at() throws std::out_of_range for a panel outside 0..4; a negative number becomes a huge
    // index and throws too.
    return panels_.at(static_cast<std::size_t>(panel))->text();
}

}  // namespace brx::ui
