#include "cli/list_output.h"

#include "cli/text_format.h"

namespace brx::cli {

std::string FormatListTsv(const TBrxFiles& files) {
    std::string out = "index\tpath\tbusy\tsize\tattrib\tcreated\taccessed\twritten\n";
    for (std::size_t i = 0; i < files.Count(); ++i) {
        const TBrxFile& f = files.Items(i);
        out += std::to_string(i) + '\t' + EscapeField(f.FullPath()) + '\t' + (f.Busy ? '1' : '0') +
               '\t' + std::to_string(f.Size) + '\t' + FormatAttributes(f.Attributes) + '\t' +
               FormatUtcTime(f.Created) + '\t' + FormatUtcTime(f.Accessed) + '\t' +
               FormatUtcTime(f.Written) + '\n';
    }
    return out;
}

}  // namespace brx::cli
