#pragma once

namespace brx::ui {
// Tool tips on or off for the whole program at once ("Disable tool tips").
// Switching them off installs an application-wide filter that swallows tool tip events.
void SetToolTipsEnabled(bool enabled);
bool ToolTipsEnabled();

}  // namespace brx::ui
