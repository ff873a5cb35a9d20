/*
 * Builds small pictures, songs and videos with known metadata by running command-line tools
 * through the shell. Each maker returns the file's path, or an empty string when a tool is missing
 * or a command fails, so callers must test for empty before using it. The pictures start from
 * Picture and are then tagged or converted; songs and videos get their metadata from ffmpeg
 * directly.
 */
#include "tests/support/tag_fixtures.h"

#include <cstdlib>

namespace brx::test {

bool HaveTool(const std::string& program) { return RunQuietly("command -v " + Quoted(program)); }

// The redirection is added at the end and so covers only the last command of a list; pass a single
// command.
bool RunQuietly(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

std::string Quoted(const std::string& text) {
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

namespace {

// -y is needed because the makers create the output file first, and -nostdin keeps ffmpeg from
// reading the test's input.
std::string Ffmpeg(const std::string& arguments) { return "ffmpeg -nostdin -loglevel error -y " + arguments; }

// extra goes between the input and the output path, so ffmpeg reads it as output options. On
// failure the empty file stays in the folder.
std::string Picture(const TempDir& dir, const std::string& name, const char* extra = "") {
    const std::string path = dir.write(name);  // its folders too
    if (!HaveTool("ffmpeg") ||
        !RunQuietly(Ffmpeg("-f lavfi -i color=c=red:s=64x48 -frames:v 1 ") + extra + " -f image2 " + Quoted(path)))
        return {};
    return path;
}

}  // namespace

std::string MakePlainJpeg(const TempDir& dir, const std::string& name) { return Picture(dir, name, "-c:v mjpeg"); }

std::string MakeTaggedJpeg(const TempDir& dir, const std::string& name) {
    const std::string path = MakePlainJpeg(dir, name);
    if (path.empty() || !HaveTool("exiv2")) return {};
    // Each entry is one exiv2 command: the key, then the rest as its value, blanks included.
    // Fractions are stored as such, so 56/10 means f/5.6.
    const char* sets[] = {
        "set Exif.Image.Make Canon", "set Exif.Image.Model EOS R6", "set Exif.Photo.LensModel RF50mm F1.8 STM",
        "set Exif.Photo.ISOSpeedRatings 400", "set Exif.Photo.FNumber 56/10", "set Exif.Photo.ExposureTime 1/250",
        "set Exif.Photo.FocalLength 50/1", "set Exif.Image.Orientation 6", "set Exif.Image.Artist Nina Holm",
        "set Xmp.dc.title lang=x-default Harbour", "set Exif.Photo.DateTimeOriginal 2024:06:01 14:30:05",
        "set Exif.Photo.SubSecTimeOriginal 042", "set Exif.Photo.DateTimeDigitized 2020:01:01 00:00:00"};
    std::string command = "exiv2";
    for (const char* s : sets) command += " -M" + Quoted(s);
    return RunQuietly(command + " " + Quoted(path)) ? path : std::string();
}

// Tags the picture under a .tif name and then renames it, so "x.nef" is built as "x.nef.tif" and
// ends as TIFF data with the other extension.
std::string MakeRawLikeTiff(const TempDir& dir, const std::string& name) {
    const std::string tiff = Picture(dir, name + ".tif", "-pix_fmt rgb24 -c:v tiff");
    if (tiff.empty() || !HaveTool("exiv2")) return {};
    const std::string path = dir.file(name);
    const std::string command = "exiv2 -M" + Quoted("set Exif.Image.Make NIKON CORPORATION") + " -M" +
                                Quoted("set Exif.Image.Model NIKON Z 6") + " -M" +
                                Quoted("set Exif.Photo.DateTimeOriginal 2023:02:03 04:05:06") + " " + Quoted(tiff);
    if (!RunQuietly(command) || !RunQuietly("mv " + Quoted(tiff) + " " + Quoted(path))) return {};
    return path;
}

// The source picture stays beside the result as name + ".jpg", so a test that lists the folder
// finds both. -overwrite_original keeps exiftool from leaving a backup copy as well.
std::string MakeHeif(const TempDir& dir, const std::string& name) {
    const std::string jpeg = MakePlainJpeg(dir, name + ".jpg");
    if (jpeg.empty() || !HaveTool("heif-enc") || !HaveTool("exiftool")) return {};
    const std::string path = dir.file(name);
    if (!RunQuietly("heif-enc -q 50 " + Quoted(jpeg) + " -o " + Quoted(path)) ||
        !RunQuietly("exiftool -q -overwrite_original -DateTimeOriginal='2022:07:08 09:10:11' -Model='Pixel 8' " +
                    Quoted(path)))
        return {};
    return path;
}

std::string MakeSong(const TempDir& dir, const std::string& name, int id3Version) {
    if (!HaveTool("ffmpeg")) return {};
    const std::string path = dir.write(name);
    const std::string ext = name.substr(name.rfind('.') + 1);
    // id3Version matters for mp3 only. For extensions other than m4a and mp3 the codec is left
    // empty and ffmpeg chooses by the file name.
    std::string codec = ext == "m4a" ? "-c:a aac " : ext == "mp3" ? "-c:a libmp3lame -id3v2_version " + std::to_string(id3Version) + " " : "";
    const std::string tags =
        "-metadata artist='Nina Holm' -metadata album_artist=Various -metadata album='Blue Hours' "
        "-metadata title='Harbour: Lights' -metadata track=3/12 -metadata disc=1/2 -metadata genre=Jazz "
        "-metadata date=2021-05-03 ";
    return RunQuietly(Ffmpeg("-f lavfi -i sine=d=2 ") + codec + tags + Quoted(path)) ? path : std::string();
}

// Three seconds of plain blue. The creation time ends in Z and is therefore UTC, so its local form
// depends on the time zone of the test.
std::string MakeVideo(const TempDir& dir, const std::string& name) {
    if (!HaveTool("ffmpeg")) return {};
    const std::string path = dir.write(name);
    return RunQuietly(Ffmpeg("-f lavfi -i color=c=blue:s=160x120:d=3 -c:v libx264 -pix_fmt yuv420p ") +
                      "-metadata creation_time=2023-05-01T10:20:30Z " + Quoted(path))
               ? path
               : std::string();
}

}  // namespace brx::test
