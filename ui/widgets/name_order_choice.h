#pragma once
// The preference "Sort numbers in names by their value" for the whole program at once: the
// name columns of the file lists and previews sort by it, the searches and the add-files
// pane list folders by it.
#include "base/natural_order.h"

namespace brx::ui {

void SetNaturalOrderChosen(bool chosen);
NameOrder ChosenNameOrder();

}  // namespace brx::ui
