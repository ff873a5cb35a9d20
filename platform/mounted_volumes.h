#pragma once
// The file systems mounted on this machine that a user can keep files on, for the windows'
// lists of places: the system's own (/proc, /sys, /dev and their kinds) are left out.
#include <string>
#include <string_view>
#include <vector>

namespace brx {

struct MountedVolume {
    std::string root;   // where it is mounted
    std::string label;  // the file system's label, empty when it has none
    bool readOnly = false;
};

// The volumes of this process's mount table, sorted by root, each root once.
std::vector<MountedVolume> MountedVolumes();

// The volumes of a mount table in the form of /proc/self/mountinfo; labels by device path
// (the real path of each entry of /dev/disk/by-label).
struct DeviceLabel {
    std::string device, label;
};
std::vector<MountedVolume> VolumesOfMountInfo(std::string_view mountInfo, const std::vector<DeviceLabel>& labels);

}  // namespace brx
