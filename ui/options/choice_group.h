#pragma once
// A captioned group of exclusive choices numbered from 0 in their order (a radio group).
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace brx::ui {

class ChoiceGroup : public QGroupBox {
    Q_OBJECT
public:
    // columns: choices laid out in that many columns, filled row by row.
    ChoiceGroup(const QString& caption, const QStringList& choices, int columns = 1,
                QWidget* parent = nullptr);

    int Index() const;
    // An index beyond the last choice chooses the last one, one below 0 the first.
    void SetIndex(int index);
    QRadioButton* Choice(int index) const;

signals:
    void Chosen(int index);

private:
    QButtonGroup* buttons_;
};

}  // namespace brx::ui
