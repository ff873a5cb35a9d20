/*
 * Turns stored time slots into editable calendar fields and back. ShowSlot decodes a slot into a
 * date row's fields and ReadSlot encodes them again; an increase row does the same through
 * DecodeIncrement and EncodeIncrement. When a read returns false, Problem words the message from
 * the fields as they are at that moment, so it has to be called before they change. Whether a
 * check box is ticked is left to the owner: the rows neither read nor set it.
 */
#include "ui/options/date_rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <array>

#include "ui/options/number_field.h"

namespace brx::ui {

namespace {

constexpr std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",
                                                     "May",     "June",     "July",      "August",
                                                     "September", "October", "November", "December"};

// month counts from 1. The century rule matters because the year field runs to 2105: 2000 divides
// by 400, so its February has 29 days, while 2100 divides by 100 but not by 400 and gets 28.
int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

QComboBox* DropDownList(const QStringList& entries, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->addItems(entries);
    return list;
}

// The fields fill columns 1 to 6, right before the buttons in column 7. Both kinds of row pass
// them as day, month, year, hour, minute, second, so that they line up under one set of headings.
void Place(QGridLayout& grid, int row, QWidget* box, const std::array<QWidget*, 6>& fields) {
    grid.addWidget(box, row, 0);
    for (std::size_t i = 0; i < fields.size(); ++i)
        grid.addWidget(fields[i], row, kFirstFieldColumn + static_cast<int>(i));
}

// The fields of a row named for a screen reader by the row's caption and what each holds:
// "Created: day", "Created: days to add".
void NameFields(const QString& caption, const std::array<QWidget*, 6>& fields, const char* const (&parts)[6]) {
    QString row = caption;
    while (row.endsWith(u':') || row.endsWith(u' ')) row.chop(1);
    // An ampersand in a caption marks the shortcut letter and should not be read out.
    row.remove(u'&');
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->setAccessibleName(row + QStringLiteral(": ") + QString::fromLatin1(parts[i]));
}

}  // namespace

// The controls are children of parent, as is the row itself. lastSlot is called anew at each click
// of "Last", so what it refers to has to live as long as the button can be clicked.
DateRow::DateRow(const QString& caption, QGridLayout& grid, int row, std::function<FILETIME()> lastSlot,
                 QWidget* parent)
    : QObject(parent), lastSlot_(std::move(lastSlot)) {
    Box = new QCheckBox(caption, parent);
    Day = new NumberField(1, 31, parent);
    Month = DropDownList({"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
                         parent);
    Year = new NumberField(1980, 2105, parent);
    Hour = new NumberField(0, 23, parent);
    Minute = new NumberField(0, 59, parent);
    Second = new NumberField(0, 59, parent);
    NowButton = new QPushButton(QStringLiteral("Now"), parent);
    LastButton = new QPushButton(QStringLiteral("Last"), parent);
    Place(grid, row, Box, {Day, Month, Year, Hour, Minute, Second});
    NameFields(caption, {Day, Month, Year, Hour, Minute, Second}, {"day", "month", "year", "hour", "minute", "second"});
    grid.addWidget(NowButton, row, kButtonColumn);
    grid.addWidget(LastButton, row, kButtonColumn + 1);
    connect(NowButton, &QPushButton::clicked, this, &DateRow::NowClick);
    connect(LastButton, &QPushButton::clicked, this, &DateRow::LastClick);
}

QString DateRow::Caption() const { return Box->text(); }

void DateRow::ShowSlot(FILETIME slot) {
    SYSTEMTIME moment;
    if (!FileTimeToSystemTime(slot, moment)) moment = SYSTEMTIME{};
    ShowFields(moment);
}

void DateRow::ShowFields(const SYSTEMTIME& moment) {
    Day->setValue(moment.Day);
    // Months count from 1, list entries from 0: March, month 3, is entry 2. ReadSlot adds the 1
    // back.
    Month->setCurrentIndex(moment.Month - 1);
    Year->setValue(moment.Year);
    Hour->setValue(moment.Hour);
    Minute->setValue(moment.Minute);
    Second->setValue(moment.Second);
}

bool DateRow::ReadSlot(FILETIME& slot) const {
    SYSTEMTIME moment;
    moment.Year = Year->value();
    moment.Month = Month->currentIndex() + 1;
    moment.Day = Day->value();
    moment.Hour = Hour->value();
    moment.Minute = Minute->value();
    moment.Second = Second->value();
    // The fields hold whole seconds, so a slot at 12:30:05.750 that is shown and read back comes
    // out as 12:30:05.000.
    moment.Milliseconds = 0;
    return SystemTimeToFileTime(moment, slot);
}

// For 31, Feb and 2023 in the row "Created:" the message ends in "February 2023 has 28 days!".
std::string DateRow::Problem() const {
    const int month = Month->currentIndex() + 1;
    return "The date of \"" + Caption().toStdString() + "\" does not exist: " +
           kMonthNames[static_cast<std::size_t>(month - 1)] + " " + std::to_string(Year->value()) + " has " +
           std::to_string(DaysInMonth(Year->value(), month)) + " days!";
}

void DateRow::NowClick() { ShowFields(CurrentLocalSystemTime()); }

void DateRow::LastClick() { ShowSlot(lastSlot_()); }

IncreaseRow::IncreaseRow(const QString& caption, QGridLayout& grid, int row, QWidget* parent)
    : QObject(parent), caption_(caption) {
    Box = new QCheckBox(QStringLiteral("Increase:"), parent);
    // Indented under the date row it belongs to.
    Box->setStyleSheet(QStringLiteral("QCheckBox { margin-left: %1px; }")
                           .arg(parent->style()->pixelMetric(QStyle::PM_IndicatorWidth)));
    // An amount of 0 days is stored as day 1, so 30 is the most that even a month of 31 days can
    // take.
    Days = new NumberField(0, 30, parent);
    QStringList months;
    for (int m = 0; m <= 11; ++m) months << QString::number(m);
    Months = DropDownList(months, parent);
    Years = new NumberField(0, 10, parent);
    Hours = new NumberField(0, 23, parent);
    Minutes = new NumberField(0, 59, parent);
    Seconds = new NumberField(0, 59, parent);
    ResetButton = new QPushButton(QStringLiteral("Reset"), parent);
    Place(grid, row, Box, {Days, Months, Years, Hours, Minutes, Seconds});
    NameFields(caption, {Days, Months, Years, Hours, Minutes, Seconds},
               {"days to add", "months to add", "years to add", "hours to add", "minutes to add", "seconds to add"});
    grid.addWidget(ResetButton, row, kButtonColumn);
    connect(ResetButton, &QPushButton::clicked, this, &IncreaseRow::ResetClick);
}

void IncreaseRow::ShowStep(FILETIME encoded) {
    IncrementAmounts amounts;
    (void)DecodeIncrement(encoded, amounts);  // no calendar moment: zero amounts
    Days->setValue(amounts.Days);
    // An index outside the list would leave the box with no entry, and Amounts would then read -1
    // months. A decoded 14 shows as 11, a decoded -2 as 0.
    Months->setCurrentIndex(std::clamp(amounts.Months, 0, 11));
    Years->setValue(amounts.Years);
    Hours->setValue(amounts.Hours);
    Minutes->setValue(amounts.Minutes);
    Seconds->setValue(amounts.Seconds);
}

// The values go in by position: the struct begins with years, while the row on screen begins with
// days. The months need no shift, as entry 0 of their list is "0".
IncrementAmounts IncreaseRow::Amounts() const {
    return {Years->value(), Months->currentIndex(), Days->value(), Hours->value(), Minutes->value(),
            Seconds->value()};
}

bool IncreaseRow::ReadStep(FILETIME& encoded) const { return EncodeIncrement(Amounts(), encoded); }

// The limit depends on the years as well as the months: 1 month and 0 years is February 1980 with
// 29 days, so at most 28 can be added; 1 month and 1 year is February 1981, so at most 27.
std::string IncreaseRow::Problem() const {
    const IncrementAmounts a = Amounts();
    // The amounts are stored as a moment of 1980 + years, month 1 + months: the days must fit it.
    const int most = DaysInMonth(1980 + a.Years, 1 + a.Months) - 1;
    return "The increase of \"" + caption_.toStdString() + "\" cannot be stored: with " +
           std::to_string(a.Months) + " month(s), at most " + std::to_string(most) + " days can be added!";
}

// The start of 1980 is the moment shifted by nothing, so it shows as an increase of zero. The
// check box keeps its state.
void IncreaseRow::ResetClick() { ShowStep(kFileTime1980); }

}  // namespace brx::ui
