#pragma once
// Runs the Preferences dialog of a main window in a test: change sets its controls, then OK
// or Cancel is pressed.
#include <QWidget>
#include <functional>

#include "app/main_form.h"
#include "app/preferences_form.h"
#include "tests/ui/app/app_test_support.h"

namespace brx::test {

inline void RunPreferences(ui::TMainForm& form, const std::function<void(ui::TPreferences&)>& change, bool ok) {
    OnNextModal([&](QWidget& modal) {
        auto& dialog = dynamic_cast<ui::TPreferences&>(modal);
        change(dialog);
        (ok ? dialog.OkButton : dialog.CancelButton)->click();
    });
    form.ShowPreferences();
}

}  // namespace brx::test
