#pragma once
// --show-list: the file list, one record per entry in list order.
#include <ostream>

#include "cli/plan.h"
#include "filelist/brx_files.h"

namespace brx::cli {

// Header "index path busy size attrib created accessed written", then one line per entry.
void WriteListTsv(std::ostream& out, const TBrxFiles& files);
// The same fields as CSV or JSON (cli/record_format.h).
void WriteListRecords(std::ostream& out, const TBrxFiles& files, OutputFormat format);
// As --format asks: tab-separated unless CSV or JSON.
void WriteList(std::ostream& out, const TBrxFiles& files, OutputFormat format);

}  // namespace brx::cli
