/*
 * Checks how the text of a mount table becomes a list of volumes, and that the running machine
 * yields one. Line builds the rows, VolumesOfMountInfo parses them together with a list of device
 * labels, and Of cuts the result down to the Seen fields for comparison. Lists are compared by
 * position, so the cases also fix the order: by mount point, not by row.
 */
#include "platform/mounted_volumes.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace brx {
namespace {

// One line of a mount table: mount point, options, kind, source, super options.
std::string Line(const std::string& root, const std::string& options, const std::string& kind,
                 const std::string& source, const std::string& super = "rw") {
    // Nothing is escaped here, so a caller writes a space in root as \040 itself. The IDs and the
    // device number are the same in every row; rows differ only by the arguments.
    return "36 25 8:1 / " + root + " " + options + " shared:1 - " + kind + " " + source + " " + super + "\n";
}

struct Seen {
    std::string root, label;
    bool readOnly;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> Of(const std::vector<MountedVolume>& volumes) {
    std::vector<Seen> seen;
    for (const MountedVolume& v : volumes) seen.push_back({v.root, v.label, v.readOnly});
    return seen;
}

TEST(MountedVolumes, TheTableGivesThePlacesForFiles) {
    const struct {
        const char* what;
        std::string table;
        std::vector<Seen> expected;
    } cases[] = {
        {"the system's own are left out, a stick under /run/media is kept",
         Line("/", "rw,relatime", "ext4", "/dev/sda1") + Line("/proc", "rw", "proc", "proc") +
             Line("/sys/fs/cgroup", "rw", "cgroup2", "cgroup2") + Line("/dev/shm", "rw", "tmpfs", "tmpfs") +
             Line("/run/user/1000", "rw", "tmpfs", "tmpfs") + Line("/run/media/ann/STICK", "rw", "vfat", "/dev/sdb1"),
         {{"/", "", false}, {"/run/media/ann/STICK", "STICK", false}, {"/run/user/1000", "", false}}},
        {"read-only by the mount or by the file system",
         Line("/snap/core/1", "ro,nodev", "squashfs", "/dev/loop0") + Line("/mnt/disc", "rw", "iso9660", "/dev/sr0", "ro"),
         {{"/mnt/disc", "", true}, {"/snap/core/1", "", true}}},
        {"spaces and backslashes in a mount point, a label with a space",
         Line("/media/My\\040Disk", "rw", "ntfs3", "/dev/sdc1") + Line("/mnt/a\\134b", "rw", "ext4", "/dev/sdd1"),
         {{"/media/My Disk", "My Disk", false}, {"/mnt/a\\b", "", false}}},
        {"a folder mounted over again shows its last mount; broken lines are skipped",
         Line("/data", "rw", "ext4", "/dev/sdb1") + Line("/data", "ro", "ext4", "/dev/sdd1") + "garbage\n" +
             "1 2 3 4\n",
         {{"/data", "", true}}},
        {"/devices is no part of /dev", Line("/devices", "rw", "ext4", "/dev/sde1"), {{"/devices", "", false}}},
    };
    // Labels go by source device: /data is mounted from sdb1, labelled STICK, and then from sdd1,
    // which has no label, so its expected label is empty.
    const std::vector<DeviceLabel> labels = {{"/dev/sdb1", "STICK"}, {"/dev/sdc1", "My Disk"}};
    for (const auto& c : cases) EXPECT_EQ(Of(VolumesOfMountInfo(c.table, labels)), c.expected) << c.what;
}

TEST(MountedVolumes, ThisMachineHasARoot) {
    const std::vector<MountedVolume> volumes = MountedVolumes();
    ASSERT_FALSE(volumes.empty());
    // Holds by the sorted order, as "/" is a prefix of every other absolute mount point.
    EXPECT_EQ(volumes.front().root, "/");
}

}  // namespace
}  // namespace brx
