#include "cli/list_output.h"

#include "cli/chunked_output.h"
#include "cli/text_format.h"

namespace brx::cli {

void WriteListTsv(std::ostream& stream, const TBrxFiles& files) {
    ChunkedOutput output(stream);
    std::string& out = output.Text();
    out += "index\tpath\tbusy\tsize\tattrib\tcreated\taccessed\twritten\n";
    for (std::size_t i = 0; i < files.Count(); ++i) {
        const TBrxFile& f = files.Items(i);
        out += std::to_string(i);
        out += '\t';
        AppendEscaped(out, f.FullPath());
        out += '\t';
        out += f.Busy ? '1' : '0';
        out += '\t';
        out += std::to_string(f.Size);
        AppendStampColumns(out, f.Attributes, f.Created, f.Accessed, f.Written);
        out += '\n';
        output.Written();
    }
    output.Flush();
}

}  // namespace brx::cli
