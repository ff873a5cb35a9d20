#pragma once

namespace brx::ui {
// Ends the event loop normally on SIGTERM, SIGINT and SIGHUP (logout, Ctrl+C in a terminal,
// a shutdown), so that the main window is destroyed and stores the settings as at every
// other end. Install once, after the application object exists.
void QuitEventLoopOnSignals();

}  // namespace brx::ui
