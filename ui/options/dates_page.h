#pragma once
// The page "Dates and attributes" of the options dialog: for the creation, last-write and
// last-access times a date row (set this time?) and an increase row (advance it from file
// to file?), and the grid of the four attributes to set.
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "options/options_record.h"

class QCheckBox;

namespace brx::ui {

class DateRow;
class IncreaseRow;

// A field the dialog refuses to store, and what the user is told about it.
struct RefusedField {
    std::string Message;
    QWidget* Field = nullptr;
};

class DatesPage : public QWidget {
    Q_OBJECT
public:
    // ownerSet: the owner's set, where "Last" finds the slots.
    DatesPage(std::function<const OptionsSet&()> ownerSet, QWidget* parent = nullptr);

    void Load(const TOptionsRecord& head);
    // The attributes, date flags and time slots into head; the first row that cannot be
    // stored (a day its month does not have) when there is one, with head partly written.
    std::optional<RefusedField> StoreInto(TOptionsRecord& head) const;

    // In the order on the page: "Created:", "Modified:", "Accessed:".
    std::array<DateRow*, 3> DateRows;
    std::array<IncreaseRow*, 3> IncreaseRows;
    // In the order on the page: "Read-only", "Archive", "System", "Hidden".
    std::array<QCheckBox*, 4> SetBoxes;      // bits of AttrMask
    std::array<QCheckBox*, 4> AttributeBoxes;  // the same bits of AttrValue
};

}  // namespace brx::ui
