/*
 * Answers a lone information option on the given stream and turns the stream's state into an exit
 * code; an empty result tells main to start the program proper.
 */
#include "app/info_options.h"

namespace brx::ui {

namespace {

constexpr const char* kUsage =
    "Usage: brixtol [SWITCH]...\n"
    "Renames many files in one batch, after a preview of every change.\n"
    "\n"
    "  /O:FILE       load this options set (.bxs) into the new file list\n"
    "  /L:FILE       add every file named in this list file (.bxl)\n"
    "  /S:DIR/MASK   add the files of DIR that match MASK, e.g. /S:/home/me/Pictures/*.jpg\n"
    "  /SR:DIR/MASK  the same, including every subfolder\n"
    "  /R            rename automatically after one confirmation, without showing the\n"
    "                program; needs /O: and /L: or a search switch\n"
    "  --help        print this help and exit\n"
    "  --version     print the version and exit\n"
    "\n"
    "Switches are recognised regardless of case; paths must be full paths. Any other\n"
    "parameter opens an empty file list. brixtol-cli does the same from a terminal.\n";

}  // namespace

std::optional<int> AnswerInfoOption(const std::vector<std::string>& parameters, std::ostream& out) {
    // The count is checked first, so parameters[0] exists below; an empty command line or "--help"
    // beside another word gives no answer.
    if (parameters.size() != 1) return std::nullopt;
    if (parameters[0] == "--help")
        out << kUsage;
    else if (parameters[0] == "--version")
        out << "Brixtol " BRX_VERSION "\n";
    else
        return std::nullopt;
    out.flush();
    // Flushed before the test, so that a write error held back by buffering shows in the stream's
    // state: a failed stream gives 1, otherwise 0.
    return out ? 0 : 1;
}

}  // namespace brx::ui
