#pragma once
// Small photos, songs and videos with known tags, made at test time with the Debian tools
// (ffmpeg, exiv2, exiftool, heif-enc). A maker returns the file's path, or empty when a tool
// it needs is missing (the test then skips).
#include <string>

#include "tests/support/temp_dir.h"

namespace brx::test {

// True when program is on PATH.
bool HaveTool(const std::string& program);
// Runs a shell command quietly; true on exit status 0.
bool RunQuietly(const std::string& command);
// The argument quoted for the shell.
std::string Quoted(const std::string& text);

// A JPEG (64x48) with every photo tag: Make Canon, Model "EOS R6", Lens "RF50mm F1.8 STM",
// ISO 400, f/5.6, 1/250 s, 50 mm, Orientation 6, Artist "Nina Holm", XMP title "Harbour",
// DateTimeOriginal 2024:06:01 14:30:05 with SubSecTimeOriginal 042.
std::string MakeTaggedJpeg(const TempDir& dir, const std::string& name);
// A JPEG with no metadata at all.
std::string MakePlainJpeg(const TempDir& dir, const std::string& name);
// A TIFF as raw images are (Make NIKON CORPORATION, Model "NIKON Z 6", DateTimeOriginal
// 2023:02:03 04:05:06), under name (.tif, .nef, .dng ...).
std::string MakeRawLikeTiff(const TempDir& dir, const std::string& name);
// A HEIF with DateTimeOriginal 2022:07:08 09:10:11 and Model "Pixel 8".
std::string MakeHeif(const TempDir& dir, const std::string& name);
// Audio of 2 seconds with Artist "Nina Holm", AlbumArtist "Various", Album "Blue Hours",
// Title "Harbour: Lights", Track 3/12, Disc 1/2, Genre Jazz, date 2021-05-03. id3Version 3
// or 4 for MP3; the container follows the name's extension (mp3, flac, m4a).
std::string MakeSong(const TempDir& dir, const std::string& name, int id3Version = 4);
// An MP4 video (H.264, as cameras write) of 160x120, 3 seconds, recorded 2023-05-01 10:20:30.
std::string MakeVideo(const TempDir& dir, const std::string& name);

}  // namespace brx::test
