#pragma once
// The rows of the "Dates:" part of the options dialog. A date row edits one time slot of a
// set as calendar fields, without any time-zone conversion; an increase row edits the
// calendar amounts that slot advances by from file to file. Both put their controls into
// the columns of a grid shared with the other rows.
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "options/increment.h"
#include "platform/filetime.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QPushButton;

namespace brx::ui {

class NumberField;

// The grid's columns: the check box, the six fields, the buttons.
inline constexpr int kFirstFieldColumn = 1;
inline constexpr int kButtonColumn = 7;

class DateRow : public QObject {
    Q_OBJECT
public:
    // lastSlot: the slot as the owner's set holds it, for "Last".
    DateRow(const QString& caption, QGridLayout& grid, int row, std::function<FILETIME()> lastSlot,
            QWidget* parent);

    void ShowSlot(FILETIME slot);  // a slot that is no calendar moment shows the lower bounds
    void ShowFields(const SYSTEMTIME& moment);
    // The fields as a FILETIME with milliseconds 0; false when that day does not exist.
    bool ReadSlot(FILETIME& slot) const;
    // What the user is told when ReadSlot fails.
    std::string Problem() const;
    QString Caption() const;

    void NowClick();
    void LastClick();

    QCheckBox* Box;
    NumberField* Day;
    QComboBox* Month;
    NumberField* Year;
    NumberField* Hour;
    NumberField* Minute;
    NumberField* Second;
    QPushButton* NowButton;
    QPushButton* LastButton;

private:
    std::function<FILETIME()> lastSlot_;
};

class IncreaseRow : public QObject {
    Q_OBJECT
public:
    // caption: the date row's, named in messages.
    IncreaseRow(const QString& caption, QGridLayout& grid, int row, QWidget* parent);

    void ShowStep(FILETIME encoded);  // amounts below zero show as 0
    bool ReadStep(FILETIME& encoded) const;  // false when 1980 shifted by the amounts does not exist
    std::string Problem() const;
    IncrementAmounts Amounts() const;

    void ResetClick();

    QCheckBox* Box;
    NumberField* Days;
    QComboBox* Months;
    NumberField* Years;
    NumberField* Hours;
    NumberField* Minutes;
    NumberField* Seconds;
    QPushButton* ResetButton;

private:
    QString caption_;
};

}  // namespace brx::ui
