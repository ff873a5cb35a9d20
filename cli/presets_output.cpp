/*
 * Checks a preset name before asking for its file, and prints the known names, one a line.
 */
#include "cli/presets_output.h"

#include "base/printable_text.h"
#include "cli/cli_error.h"
#include "options/presets.h"

namespace brx::cli {

std::string PresetFileOrThrow(const std::string& option, const std::string& name) {
    // An empty problem means the name will do; otherwise PresetFile is never reached.
    if (const std::string problem = PresetNameProblem(name); !problem.empty())
        throw CliError("--" + option + ": '" + PrintableText(name) + "': " + problem);
    return PresetFile(name);
}

void WritePresetNames(std::ostream& out) {
    for (const std::string& name : PresetNames()) out << name << '\n';
}

}  // namespace brx::cli
