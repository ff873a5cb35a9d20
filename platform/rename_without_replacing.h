#pragma once
// The one rename of the platform layer that never replaces an existing file, whatever the
// file system offers:
// 1. renameat2 with RENAME_NOREPLACE, atomic;
// 2. where that flag is refused (FUSE, some network file systems), a hard link to the new
//    name, which fails just as atomically when the name is taken, then the old name goes;
// 3. where hard links are refused too (exFAT and FAT through FUSE), the new name is first
//    created exclusively as an empty placeholder of our own, and the file is renamed over
//    it only while that name still holds the very placeholder created.
// The third way leaves one window: a program that removes the placeholder and puts a file
// of its own under the name in the moment between the last look at the placeholder and the
// rename would see that file replaced. Nothing of ours is replaced, and the name itself is
// never taken from a file that stood there before.
namespace brx {

// 0 when oldPath now has the name newPath, else the errno of the failure (EEXIST when the
// name is taken). Nothing is left under newPath on a failure.
int RenameWithoutReplacing(const char* oldPath, const char* newPath);

}  // namespace brx
