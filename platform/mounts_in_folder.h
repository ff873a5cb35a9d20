#pragma once
// Whether anything is mounted on a name in one folder. Such a name shows in the folder's
// listing with the inode of what lies beneath the mount, while a stat of its path reaches
// what is mounted there (a file bound onto another, as containers do with /etc/hosts).

namespace brx {

// True when something is mounted on a name in the folder open as dirFd, or when that cannot
// be told.
bool MaybeHoldsMountPoint(int dirFd);

}  // namespace brx
