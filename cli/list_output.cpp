#include "cli/list_output.h"

#include "cli/ordered_output.h"
#include "cli/text_format.h"
#include "engine/list_tags.h"

namespace brx::cli {

void WriteListTsv(std::ostream& stream, const TBrxFiles& files, bool taken, UserInterface* ui) {
    ListTags tags;
    if (taken) {
        SilentUserInterface silent;
        TagRequest request;
        request.taken = true;
        tags.Read(files, request, ui ? *ui : silent);
    }
    stream << "index\tpath\tbusy\tsize\tattrib\tcreated\taccessed\twritten" << (taken ? "\ttaken\n" : "\n");
    WriteInOrder(stream, files.Count(), [&](std::size_t begin, std::size_t end, std::string& out) {
        EscapedPaths paths;
        StampColumns stamps;
        for (std::size_t i = begin; i < end; ++i) {
            const TBrxFile& f = files.Items(i);
            AppendDecimal(out, i);
            out += '\t';
            paths.Append(out, f.Dir, f.BaseName, f.Extension);
            out += '\t';
            out += f.Busy ? '1' : '0';
            out += '\t';
            AppendDecimal(out, f.Size);
            stamps.Append(out, f.Attributes, f.Created, f.Accessed, f.Written);
            if (taken) {
                out += '\t';
                out += tags.Empty() ? "-" : FormatTakenTime(tags.Taken(i));
            }
            out += '\n';
        }
    });
}

}  // namespace brx::cli
