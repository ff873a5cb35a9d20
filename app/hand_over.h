#pragma once
// What the running instance does with the parameters a later start handed over: the main
// window is restored, shown and brought to the front; then, in order, every "/L:" list
// file that exists fills a new list window titled with its path, every "/O:" set that
// exists goes into the active list window, and every "/S:" or "/SR:" search fills a new
// list window of its own. "/R" and anything else is ignored. The list file that brxtole
// writes is deleted once it has been read.
#include <string>
#include <vector>

namespace brx::ui {

class TMainForm;

void ProcessTransferStrings(TMainForm& mainForm, const std::vector<std::string>& transferStrings);

}  // namespace brx::ui
