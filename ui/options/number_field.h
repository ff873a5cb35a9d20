#pragma once
// A number field of the options dialog: whole numbers within a range. A number outside the
// range is brought to the nearer bound when the field loses the focus (or Enter is pressed)
// and when the program sets it; text that is not a number reads as the lower bound.
#include <QSpinBox>

namespace brx::ui {

class NumberField : public QSpinBox {
    Q_OBJECT
public:
    NumberField(int minimum, int maximum, QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
    int valueFromText(const QString& text) const override;

private:
    int Read(const QString& text) const;  // clamped; the lower bound for no number
};

}  // namespace brx::ui
