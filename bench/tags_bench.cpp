// Photos renamed by the moment they were taken and the camera, end to end: 10,000 JPEGs
// (each with its own Exif DateTimeOriginal, three camera models) renamed to
// yyyymmdd_hhnnss_<Model>.jpg by brixtol-cli (/O: /S: /R --yes, a process of its own) and by
// exiftool ('-FileName<${DateTimeOriginal}_${Model}.%e'), in copies of the same folder; then
// the two folders must hold the same names.
//   tags_bench [--files=N] [FOLDER]   (default 10,000 files in $TMPDIR, else /tmp)
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

double Run(const std::string& command) {
    const auto start = Clock::now();
    const int status = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
    return seconds;
}

// The template's DateTimeOriginal and Model, replaced byte for byte in every copy (Exif
// ASCII values of one length: the file stays as valid as the template).
constexpr const char* kDate = "2024:06:01 00:00:00";
constexpr const char* kModels[] = {"EOS R6", "EOS R7", "EOS R8"};

void MakePhotos(const fs::path& dir, std::size_t count) {
    fs::create_directories(dir);
    const fs::path model = dir.parent_path() / "template.jpg";
    Run("ffmpeg -nostdin -loglevel error -y -f lavfi -i color=c=red:s=64x48 -frames:v 1 " + Quoted(model.string()));
    Run("exiv2 -M" + Quoted(std::string("set Exif.Photo.DateTimeOriginal ") + kDate) + " -M" +
        Quoted(std::string("set Exif.Image.Model ") + kModels[0]) + " -M'set Exif.Image.Make Canon' " +
        Quoted(model.string()));
    std::ifstream in(model, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t datePos = bytes.find(kDate), modelPos = bytes.find(kModels[0]);
    if (datePos == std::string::npos || modelPos == std::string::npos) {
        std::fprintf(stderr, "the template holds no date or model\n");
        std::exit(1);
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::string copy = bytes;
        char date[32];
        // One second apart, so that no two photos get one name.
        std::snprintf(date, sizeof date, "2024:06:%02zu %02zu:%02zu:%02zu", 1 + i / 86400, i / 3600 % 24, i / 60 % 60,
                      i % 60);
        copy.replace(datePos, std::strlen(kDate), date);
        copy.replace(modelPos, std::strlen(kModels[0]), kModels[i % 3]);
        char name[32];
        std::snprintf(name, sizeof name, "IMG_%06zu.jpg", i);
        std::ofstream(dir / name, std::ios::binary) << copy;
    }
}

std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t count = 10000;
    std::string base = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--files=", 8) == 0)
            count = std::strtoul(argv[i] + 8, nullptr, 10);
        else
            base = argv[i];
    }
    for (const char* tool : {"exiftool", "exiv2", "ffmpeg"})
        if (std::system((std::string("command -v ") + tool + " >/dev/null").c_str()) != 0) {
            std::printf("tags_bench: %s is missing, nothing measured\n", tool);
            return 0;
        }
    const fs::path cli = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin/brixtol-cli";
    std::string root = (fs::path(base) / "brx-tags-XXXXXX").string();
    if (!mkdtemp(root.data())) {
        std::perror(root.c_str());
        return 1;
    }
    const fs::path top = root, ours = top / "brixtol", theirs = top / "exiftool", set = top / "taken.bxs";
    setenv("BRIXTOL_REGISTRY_DIR", (top / "registry").c_str(), 1);
    setenv("XDG_STATE_HOME", (top / "state").c_str(), 1);
    fs::create_directories(top / "registry");
    MakePhotos(ours, count);
    fs::copy(ours, theirs);

    Run(Quoted(cli.string()) + " --change-name=yes --method=advanced --name='|_<Model>' --date-source=taken" +
        " --date-format=yyyymmdd_hhnnss --save-options=" + Quoted(set.string()) + " >/dev/null");
    Run("sync");
    const double brixtol =
        Run(Quoted(cli.string()) + " /O:" + Quoted(set.string()) + " " + Quoted("/S:" + ours.string() + "/*.jpg") +
            " /R --yes >/dev/null 2>&1");
    const double exiftool = Run("exiftool -q -d %Y%m%d_%H%M%S '-FileName<${DateTimeOriginal}_${Model}.%e' " +
                                Quoted(theirs.string()));
    const std::set<std::string> a = Names(ours), b = Names(theirs);
    std::size_t same = 0;
    for (const std::string& name : a) same += b.count(name);
    std::printf("%zu JPEGs renamed by DateTimeOriginal and Model, end to end\n", count);
    std::printf("  brixtol-cli /O: /S: /R --yes  %8.3f s\n", brixtol);
    std::printf("  exiftool -FileName<...        %8.3f s\n", exiftool);
    std::printf("  brixtol-cli is %.1fx faster; %zu of %zu names the same\n", exiftool / brixtol, same, a.size());
    const bool ok = a == b && a.size() == count && a.count("20240601_000000_EOS R6.jpg") == 1;
    if (!ok) std::printf("  THE NAMES DIFFER\n");
    fs::remove_all(top);
    return ok ? 0 : 1;
}
