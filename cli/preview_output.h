#pragma once
// --dry-run: the preview of a list, as a table for people, as tab-separated lines, CSV or JSON,
// written out as it is made.
#include <ostream>

#include "cli/plan.h"
#include "engine/preview/preview.h"
#include "filelist/brx_files.h"

namespace brx::cli {

// Header "index old new conflict busy attrib created accessed written", then one line per
// record in preview order: the entry's index, its full old and new paths, 0 or 1 for the
// marks, the attributes and UTC times the file will have.
void WritePreviewTsv(std::ostream& out, const TBrxFiles& files, const TBrxPrevFiles& preview);
// The same fields and "reason" (why the preview left the file alone, else empty) as CSV or
// JSON (cli/record_format.h).
void WritePreviewRecords(std::ostream& out, const TBrxFiles& files, const TBrxPrevFiles& preview, OutputFormat format);

// Per record the old path, the new one with its marks, and the times and attributes that
// change.
void WritePreviewTable(std::ostream& out, const TBrxFiles& files, const TBrxPrevFiles& preview);

}  // namespace brx::cli
