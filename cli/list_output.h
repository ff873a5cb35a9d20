#pragma once
// --show-list: the file list, one record per entry in list order.
#include <ostream>

#include "cli/plan.h"
#include "filelist/brx_files.h"
#include "platform/user_interface.h"

namespace brx::cli {

// Header "index path busy size attrib created accessed written", then one line per entry.
// With taken (read through ui's progress), also the column "taken": the moment the file's
// own tags say it was taken or recorded, as its clock gave it (YYYY-MM-DDTHH:MM:SS, no time
// zone), or "-".
void WriteListTsv(std::ostream& out, const TBrxFiles& files, bool taken = false, UserInterface* ui = nullptr);
// The same fields as CSV or JSON (cli/record_format.h).
void WriteListRecords(std::ostream& out, const TBrxFiles& files, OutputFormat format, bool taken = false,
                      UserInterface* ui = nullptr);
// As --format asks: tab-separated unless CSV or JSON.
void WriteList(std::ostream& out, const TBrxFiles& files, OutputFormat format, bool taken = false,
               UserInterface* ui = nullptr);

}  // namespace brx::cli
