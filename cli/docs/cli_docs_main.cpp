// brx_cli_docs OUTDIR: writes brixtol-cli.1, bash/brixtol-cli, zsh/_brixtol-cli and
// fish/brixtol-cli.fish into OUTDIR.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli/docs/completion_scripts.h"
#include "cli/docs/man_page.h"

namespace {

// Returns false, with the reason on stderr, when the text did not reach the file. An existing file
// is replaced.
bool Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a full disk shows in the stream's state only after this; the
    // test must not move above it.
    out.close();
    if (!out) std::cerr << "brx_cli_docs: cannot write " << file << '\n';
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: brx_cli_docs OUTDIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // The && stops at the first failure, so the files after it are not written and the exit status
    // is 1.
    const bool ok = Write(dir / "brixtol-cli.1", brx::cli::ManPage()) &&
                    Write(dir / "bash" / "brixtol-cli", brx::cli::BashCompletion()) &&
                    Write(dir / "zsh" / "_brixtol-cli", brx::cli::ZshCompletion()) &&
                    Write(dir / "fish" / "brixtol-cli.fish", brx::cli::FishCompletion());
    return ok ? 0 : 1;
}
