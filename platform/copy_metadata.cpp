#include "platform/copy_metadata.h"

#include <acl/libacl.h>
#include <attr/error_context.h>
#include <attr/libattr.h>
#include <sys/acl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

namespace brx {

namespace {

std::string Because(int err) { return std::string(": ") + std::strerror(err); }

std::string Joined(const std::string& a, const std::string& b) { return a.empty() || b.empty() ? a + b : a + "; " + b; }

// The names libattr's copy offers to keep, and the failures it tells of. The context comes
// first, so that libattr's pointer to it is a pointer to the whole.
struct AttributeCopy {
    error_context context{};
    std::vector<std::string> offered;
    int lastError = 0;
};

// Reported, when not kept, are the user.* names (as every user may write them), and for
// root also those of the system's name spaces. Others' security.* names are kept where the
// rights allow.
bool MustBeReported(std::string_view name) { return name.starts_with("user.") || geteuid() == 0; }

int OfferAttribute(const char* name, error_context* context) {
    // Access control lists go their own way; what the system marks as not to be copied stays.
    if (attr_copy_action(name, context) != 0) return 0;
    const std::string_view view(name);
    if (!view.starts_with("user.") && !view.starts_with("security.") && !view.starts_with("trusted.")) return 0;
    reinterpret_cast<AttributeCopy*>(context)->offered.emplace_back(view);
    return 1;
}

void NoteAttributeError(error_context* context, const char*, ...) {
    reinterpret_cast<AttributeCopy*>(context)->lastError = errno;
}

bool Holds(int fd, const std::string& name) { return fgetxattr(fd, name.c_str(), nullptr, 0) >= 0; }

std::string KeepExtendedAttributes(int in, int out) {
    AttributeCopy copy;
    copy.context.error = NoteAttributeError;
    const int result = attr_copy_fd("", in, "", out, OfferAttribute, &copy.context);
    if (result == 0) return {};
    // What is missing on the copy is what was not kept: the one way that also names those a
    // file system without such attributes refused all at once.
    std::string failed;
    for (const std::string& name : copy.offered)
        if (MustBeReported(name) && Holds(in, name) && !Holds(out, name))
            failed += (failed.empty() ? "" : ", ") + name;
    if (!failed.empty()) return "Its extended attributes " + failed + " were not kept" + Because(copy.lastError);
    if (copy.offered.empty() && copy.lastError != 0 && copy.lastError != ENOTSUP && copy.lastError != ENODATA)
        return "Its extended attributes could not be read" + Because(copy.lastError);
    return {};
}

std::string KeepOwnerAndGroup(int out, const struct stat& source) {
    struct stat now {};
    if (fstat(out, &now) != 0) return "Its owner and group could not be kept" + Because(errno);
    if (now.st_uid == source.st_uid && now.st_gid == source.st_gid) return {};
    if (fchown(out, source.st_uid, source.st_gid) == 0) return {};
    const int err = errno;
    // Without the right to give files away, the group alone may still be one of ours.
    const bool groupKept = now.st_gid == source.st_gid || fchown(out, static_cast<uid_t>(-1), source.st_gid) == 0;
    const bool ownerKept = now.st_uid == source.st_uid;
    const char* what = ownerKept ? "Its owner was" : groupKept ? "Its owner and group were" : "Its owner and group were";
    if (ownerKept || groupKept) what = ownerKept ? "Its group was" : "Its owner was";
    return what + std::string(" not kept") + Because(err);
}

// The permission bits of one entry of an access control list.
mode_t PermissionsOf(acl_entry_t entry) {
    acl_permset_t set = nullptr;
    if (acl_get_permset(entry, &set) != 0) return 0;
    return (acl_get_perm(set, ACL_READ) == 1 ? 4 : 0) | (acl_get_perm(set, ACL_WRITE) == 1 ? 2 : 0) |
           (acl_get_perm(set, ACL_EXECUTE) == 1 ? 1 : 0);
}

// The mode that gives nobody more than the list acl does. With entries beyond owner, group
// and others, the mode's group bits stand for the list's mask, the most any named user or
// group may have: the owning group itself may have less.
mode_t NarrowestMode(acl_t acl, mode_t mode) {
    mode_t owner = (mode >> 6) & 7, group = (mode >> 3) & 7, others = mode & 7, mask = 7;
    acl_entry_t entry = nullptr;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_tag_t tag = ACL_UNDEFINED_TAG;
        if (acl_get_tag_type(entry, &tag) != 0) continue;
        switch (tag) {
            case ACL_USER_OBJ: owner = PermissionsOf(entry); break;
            case ACL_GROUP_OBJ: group = PermissionsOf(entry); break;
            case ACL_OTHER: others = PermissionsOf(entry); break;
            case ACL_MASK: mask = PermissionsOf(entry); break;
            default: break;
        }
    }
    return (mode & 07000) | owner << 6 | (group & mask) << 3 | others;
}

// The mode, then the access control list of in. The list is set even when it says no more
// than the mode: that also takes away what the target folder's default list gave the copy.
KeptMetadata KeepPermissions(int in, int out, const struct stat& source) {
    KeptMetadata kept;
    const mode_t mode = source.st_mode & 07777;
    acl_t acl = acl_get_fd(in);
    const bool extended = acl && acl_equiv_mode(acl, nullptr) == 1;
    if (fchmod(out, extended ? NarrowestMode(acl, mode) : mode) != 0) {
        kept.modeError = errno;
    } else if (acl && acl_set_fd(out, acl) != 0) {
        const int err = errno;
        if (extended) kept.shortfall = "Its access control list was not kept, so only its owner's and group's own "
                                       "rights were" + Because(err);
    } else if (acl && fchmod(out, mode) != 0) {  // the list sets no set-ID bits
        kept.modeError = errno;
    }
    if (acl) acl_free(acl);
    return kept;
}

}  // namespace

KeptMetadata KeepMetadata(int in, int out, const struct stat& source) {
    // The owner first: giving a file away clears its capabilities and set-ID bits, which the
    // attributes and the mode then bring back.
    const std::string owner = KeepOwnerAndGroup(out, source);
    const std::string attributes = KeepExtendedAttributes(in, out);
    KeptMetadata kept = KeepPermissions(in, out, source);
    kept.shortfall = Joined(Joined(attributes, owner), kept.shortfall);
    return kept;
}

}  // namespace brx
