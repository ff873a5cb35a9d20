#include "ui/widgets/name_order_choice.h"

namespace brx::ui {

namespace {
// Read and set on the window thread alone, as the other preferences are.
NameOrder gChosen = NameOrder::Bytes;
}  // namespace

void SetNaturalOrderChosen(bool chosen) { gChosen = chosen ? NameOrder::Natural : NameOrder::Bytes; }

NameOrder ChosenNameOrder() { return gChosen; }

}  // namespace brx::ui
