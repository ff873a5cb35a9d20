#pragma once
// The presets in a "Quick Settings" menu: below a separator, one item per preset that applies
// it, "Save current as preset...", and "Delete preset" with an item per preset. The items are
// made anew each time the menu opens, so presets saved meanwhile (by another window or by
// brixtol-cli) are there.
#include <functional>

#include "options/options_record.h"

class QMenu;

namespace brx {
class UserInterface;
}

namespace brx::ui {

struct PresetsMenuOwner {
    // The options set the presets are applied to and saved from; nullptr when there is none
    // (no list window), which disables the items.
    std::function<OptionsSet*()> Target;
    std::function<void()> Applied;  // after a preset was applied to the set (may be empty)
    std::function<UserInterface&()> Ui;  // questions and messages
};

void AttachPresetsMenu(QMenu& menu, PresetsMenuOwner owner);

}  // namespace brx::ui
