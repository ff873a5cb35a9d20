#pragma once
// "View Readme.txt" where no desktop opener (xdg-open) is installed: the file in a plain
// read-only window of the installer's own, which stays open after the installer's window
// closes, until the user closes it.
#include <QString>

class QPlainTextEdit;

namespace brx::setup {

// The window showing the text of path (or why it cannot be read); it frees itself on close.
QPlainTextEdit* ShowReadme(const QString& path);

}  // namespace brx::setup
