/*
 * Lays out the page and copies an options record into its controls and back. Two tables drive
 * this: an entry gives a row's bit and, for a time stamp, its members of the record, and the
 * constructor, Load and StoreInto use the same index for table and controls. Flags and slots are
 * independent: a slot is shown and stored whether or not its box is ticked. The "Last" buttons
 * pass by the loaded record and ask ownerSet for the slot when clicked.
 */
#include "ui/options/dates_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/options/date_rows.h"
#include "ui/options/number_field.h"

namespace brx::ui {

namespace {

// One time stamp: its row caption, its bit of DateSet and DateIncrease, its two slots.
struct Stamp {
    const char* caption;
    std::uint8_t bit;
    // Pointers to members, applied to whichever record is at hand: head in Load and StoreInto, the
    // owner's set for "Last".
    FILETIME TOptionsRecord::*time;
    FILETIME TOptionsRecord::*step;
};
// In the order of the page, which is also the order they are stored in.
constexpr std::array<Stamp, 3> kStamps = {{
    {"Created:", dbCreated, &TOptionsRecord::CreationTime, &TOptionsRecord::CreationStep},
    {"Modified:", dbWritten, &TOptionsRecord::WriteTime, &TOptionsRecord::WriteStep},
    {"Accessed:", dbAccessed, &TOptionsRecord::AccessTime, &TOptionsRecord::AccessStep},
}};

struct Attribute {
    const char* name;
    // The bit as it stands in AttrMask and AttrValue. It does not follow from the row: Read-only
    // and Hidden, the first and the last row, together make 1 | 2 = 3.
    std::uint8_t bit;
};
constexpr std::array<Attribute, 4> kAttributes = {
    {{"Read-only", 1}, {"Archive", 32}, {"System", 4}, {"Hidden", 2}}};

QLabel* Heading(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

std::uint8_t WithBit(std::uint8_t bits, std::uint8_t bit, bool on) {
    return static_cast<std::uint8_t>(on ? bits | bit : bits);
}

}  // namespace

DatesPage::DatesPage(std::function<const OptionsSet&()> ownerSet, QWidget* parent) : QWidget(parent) {
    auto* dates = new QGridLayout;
    dates->addWidget(Heading("Dates:", this), 0, 0);
    // The headings have to keep the order in which the rows hand their fields to Place.
    int column = kFirstFieldColumn;
    for (const char* unit : {"Day", "Month", "Year", "Hour", "Minute", "Second"})
        dates->addWidget(new QLabel(QString::fromLatin1(unit), this), 0, column++, Qt::AlignBottom);
    for (std::size_t i = 0; i < kStamps.size(); ++i) {
        // Row 0 holds the headings, so "Created:" takes rows 1 and 2 with 3 as the gap,
        // "Modified:" 4 and 5, "Accessed:" 7 and 8.
        const Stamp& stamp = kStamps[i];
        // Each time stamp's two rows, then an empty row as a little air before the next.
        const int row = 1 + 3 * static_cast<int>(i);
        DateRows[i] = new DateRow(QString::fromLatin1(stamp.caption), *dates, row,
                                   [ownerSet, slot = stamp.time] { return ownerSet().Options.*slot; }, this);
        IncreaseRows[i] = new IncreaseRow(QString::fromLatin1(stamp.caption), *dates, row + 1, this);
        dates->setRowMinimumHeight(row + 2, fontMetrics().height() / 2);
    }
    // The empty column after the two buttons takes the spare width, so the fields stay together on
    // the left.
    dates->setColumnStretch(kButtonColumn + 2, 1);

    auto* attributes = new QGridLayout;
    attributes->addWidget(Heading("Attributes:", this), 0, 0, 1, 2);
    attributes->addWidget(new QLabel(QStringLiteral("Set:"), this), 1, 0);
    attributes->addWidget(new QLabel(QStringLiteral("Attribute:"), this), 1, 1);
    for (std::size_t i = 0; i < kAttributes.size(); ++i) {
        SetBoxes[i] = new QCheckBox(this);
        // These boxes have no caption of their own; a screen reader gets "Set Read-only", for
        // instance.
        SetBoxes[i]->setAccessibleName(QStringLiteral("Set %1").arg(QString::fromLatin1(kAttributes[i].name)));
        AttributeBoxes[i] = new QCheckBox(QString::fromLatin1(kAttributes[i].name), this);
        attributes->addWidget(SetBoxes[i], 2 + static_cast<int>(i), 0, Qt::AlignHCenter);
        attributes->addWidget(AttributeBoxes[i], 2 + static_cast<int>(i), 1);
    }
    attributes->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addSpacing(layout->spacing() * 2);
    layout->addLayout(attributes);
    layout->addStretch();
}

void DatesPage::Load(const TOptionsRecord& head) {
    for (std::size_t i = 0; i < kAttributes.size(); ++i) {
        SetBoxes[i]->setChecked(head.AttrMask & kAttributes[i].bit);
        AttributeBoxes[i]->setChecked(head.AttrValue & kAttributes[i].bit);
    }
    for (std::size_t i = 0; i < kStamps.size(); ++i) {
        DateRows[i]->Box->setChecked(head.DateSet & kStamps[i].bit);
        DateRows[i]->ShowSlot(head.*kStamps[i].time);
    }
    for (std::size_t i = 0; i < kStamps.size(); ++i) {
        IncreaseRows[i]->Box->setChecked(head.DateIncrease & kStamps[i].bit);
        IncreaseRows[i]->ShowStep(head.*kStamps[i].step);
    }
}

std::optional<RefusedField> DatesPage::StoreInto(TOptionsRecord& head) const {
    // Cleared first because WithBit only adds bits: a box unticked since Load would otherwise
    // leave its old bit standing.
    head.AttrMask = 0;
    head.AttrValue = 0;
    for (std::size_t i = 0; i < kAttributes.size(); ++i) {
        head.AttrMask = WithBit(head.AttrMask, kAttributes[i].bit, SetBoxes[i]->isChecked());
        head.AttrValue = WithBit(head.AttrValue, kAttributes[i].bit, AttributeBoxes[i]->isChecked());
    }
    head.DateSet = 0;
    head.DateIncrease = 0;
    for (std::size_t i = 0; i < kStamps.size(); ++i) {
        head.DateSet = WithBit(head.DateSet, kStamps[i].bit, DateRows[i]->Box->isChecked());
        head.DateIncrease = WithBit(head.DateIncrease, kStamps[i].bit, IncreaseRows[i]->Box->isChecked());
    }
    // All date rows come before the increase rows, so when both kinds have an impossible day the
    // date is reported. The first refusal ends the reading and the slots after it are not written.
    // Unticked rows are read too, so their day has to exist as well.
    for (std::size_t i = 0; i < kStamps.size(); ++i)
        if (!DateRows[i]->ReadSlot(head.*kStamps[i].time))
            return RefusedField{DateRows[i]->Problem(), DateRows[i]->Day};
    // The message names the most days that fit the chosen month, so Days is the field to send the
    // user to.
    for (std::size_t i = 0; i < kStamps.size(); ++i)
        if (!IncreaseRows[i]->ReadStep(head.*kStamps[i].step))
            return RefusedField{IncreaseRows[i]->Problem(), IncreaseRows[i]->Days};
    return std::nullopt;
}

}  // namespace brx::ui
