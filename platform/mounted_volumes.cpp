/*
 * Turns the kernel's mount table into a list of volumes. MountedVolumes reads the table and
 * gathers the labels found under /dev; VolumesOfMountInfo then works on text alone: it splits each
 * line into fields, drops system mounts, finds the label by device path and keeps one entry per
 * root. The fields are views into the table's text, which must stay in place while they are used.
 */
#include "platform/mounted_volumes.h"

#include <dirent.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/mount_field.h"
#include "platform/whole_file.h"

namespace brx {

namespace {

// Kinds of file system that hold no user files.
constexpr std::string_view kSystemKinds[] = {
    "autofs", "binfmt_misc", "bpf", "cgroup", "cgroup2", "configfs", "debugfs", "devpts", "devtmpfs",
    "efivarfs", "fusectl", "hugetlbfs", "mqueue", "nsfs", "proc", "pstore", "rpc_pipefs", "securityfs",
    "selinuxfs", "sysfs", "tracefs"};
// Checked besides the kind, since a mount of an ordinary kind can lie here: a tmpfs on /dev/shm is
// left out by its folder alone.
constexpr std::string_view kSystemFolders[] = {"/proc", "/sys", "/dev"};

// The prefix must end at a slash or at the path's end: /dev/shm lies within /dev, /devices does
// not. A path shorter than the folder already fails the first comparison, so the index stays in
// range.
bool Within(std::string_view path, std::string_view folder) {
    return path.substr(0, folder.size()) == folder && (path.size() == folder.size() || path[folder.size()] == '/');
}

// udev writes a label's unsafe bytes as \x and two hex digits.
std::string UnescapedLabel(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // An escape takes four characters, backslash included, so a shorter tail is copied as it
        // is: My\x20Disk becomes My Disk.
        if (name[i] == '\\' && name.size() - i > 3 && name[i + 1] == 'x') {
            out += static_cast<char>(std::strtol(std::string(name.substr(i + 2, 2)).c_str(), nullptr, 16));
            i += 3;
        } else {
            out += name[i];
        }
    }
    return out;
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        // A run of spaces gives no empty field, so the positions of the later fields do not shift.
        if (end > at) fields.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return fields;
}

bool HasOption(std::string_view options, std::string_view option) {
    std::size_t at = 0;
    while (at <= options.size()) {
        const std::size_t end = std::min(options.find(',', at), options.size());
        // Whole options are compared, so ro is not found in errors=remount-ro.
        if (options.substr(at, end - at) == option) return true;
        at = end + 1;
    }
    return false;
}

std::vector<DeviceLabel> DeviceLabels() {
    std::vector<DeviceLabel> labels;
    const std::string folder = "/dev/disk/by-label";
    DIR* dir = opendir(folder.c_str());
    if (!dir) return labels;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        char device[PATH_MAX];
        // The entries are links, resolved here because a mount's source is matched against the
        // device's full path; one that leads nowhere is skipped.
        if (realpath((folder + "/" + name).c_str(), device)) labels.push_back({device, UnescapedLabel(name)});
    }
    closedir(dir);
    return labels;
}

}  // namespace

std::vector<MountedVolume> VolumesOfMountInfo(std::string_view mountInfo, const std::vector<DeviceLabel>& labels) {
    std::vector<MountedVolume> volumes;
    std::size_t at = 0;
    while (at < mountInfo.size()) {
        const std::size_t end = std::min(mountInfo.find('\n', at), mountInfo.size());
        const std::vector<std::string_view> fields = Fields(mountInfo.substr(at, end - at));
        at = end + 1;
        // id parent major:minor root mount-point options [optional...] - kind source super-options
        const auto dash = std::find(fields.begin(), fields.end(), std::string_view("-"));
        if (fields.size() < 6 || dash == fields.end() || fields.end() - dash < 3) continue;
        const std::string_view kind = dash[1];
        MountedVolume volume{UnescapedMountField(fields[4]), {}, HasOption(fields[5], "ro") || HasOption(dash[3], "ro")};
        const auto system = [&](std::string_view folder) { return Within(volume.root, folder); };
        if (std::find(std::begin(kSystemKinds), std::end(kSystemKinds), kind) != std::end(kSystemKinds) ||
            std::any_of(std::begin(kSystemFolders), std::end(kSystemFolders), system))
            continue;
        const std::string source = UnescapedMountField(dash[2]);
        for (const DeviceLabel& l : labels)
            if (l.device == source) volume.label = l.label;
        volumes.push_back(std::move(volume));
    }
    // A root mounted over again: its last mount is the one seen there.
    std::stable_sort(volumes.begin(), volumes.end(),
                     [](const MountedVolume& a, const MountedVolume& b) { return a.root < b.root; });
    std::vector<MountedVolume> unique;
    for (MountedVolume& v : volumes) {
        // The stable sort kept equal roots in table order, so with /mnt mounted twice the second
        // mount replaces the first, label and readOnly included.
        if (!unique.empty() && unique.back().root == v.root)
            unique.back() = std::move(v);
        else
            unique.push_back(std::move(v));
    }
    return unique;
}

std::vector<MountedVolume> MountedVolumes() {
    std::string table;
    // An unreadable table gives an empty list, just as a table without volumes does.
    if (!ReadWholeFile("/proc/self/mountinfo", table)) return {};
    return VolumesOfMountInfo(table, DeviceLabels());
}

}  // namespace brx
