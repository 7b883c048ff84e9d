/*
 * Finds or makes the user's private undo folder at the top of the mount holding a given folder,
 * makes and removes per-run folders in it, and reports free space. The top of the mount is found
 * by resolving links and then climbing parents while their statx identity matches. The folder is
 * used only when lstat shows a directory owned by the effective user with no group or other write
 * bit, and removal repeats that check on a run folder's parent.
 */
#include "platform/UndoDataFolder.h"

#include "platform/FileDescriptor.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace quarvel {

namespace {

constexpr std::string_view kFolderPrefix = "/.quarvel-";

// What tells one mount from another: the device, and the mount's own id
// where the kernel gives it (a bind mount shares the device).
struct MountIdentity
{
    dev_t device = 0;
    std::uint64_t mount = 0;

    bool operator==(const MountIdentity&) const = default;
};

bool identityOf(const std::string& path, MountIdentity& identity)
{
    struct statx sx;
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_INO | STATX_MNT_ID, &sx) != 0)
        return false;
    identity.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    // Without a mount id the field is 0 on both sides, so folders compare by device alone.
    identity.mount = (sx.stx_mask & STATX_MNT_ID) != 0 ? sx.stx_mnt_id : 0;
    return true;
}

// The top folder of the mount holding the folder `real` (a path without
// links): its last ancestor on the same mount.
std::string topOfMount(std::string real)
{
    MountIdentity here;
    if (!identityOf(real, here))
        return real;
    // E.g. from /media/stick/photos: /media/stick matches, /media does not, so /media/stick is
    // returned; a parent that cannot be examined also ends the climb.
    while (real != "/") {
        const std::size_t slash = real.rfind('/');
        const std::string parent = slash == 0 ? std::string("/") : real.substr(0, slash);
        MountIdentity above;
        if (!identityOf(parent, above) || !(above == here))
            break;
        real = parent;
    }
    return real;
}

// Only the user's own folder, not a link, that no one else can write to.
Status trusted(const struct stat& st)
{
    // The caller passes lstat's result, so a symbolic link fails S_ISDIR; 022 is the group and
    // other write bits.
    const bool ours = S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 022) == 0;
    return ours ? Status::ok() : Status::error(EPERM);
}

} // namespace

Status undoDataFolderFor(const std::string& folder, std::string& undoFolder)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr),
                                                           &std::free);
    if (!real)
        return Status::fromErrno();
    const std::string top = topOfMount(real.get());
    // At the root this gives /.quarvel-UID rather than a doubled separator.
    const std::string path = (top == "/" ? std::string() : top) + std::string(kFolderPrefix) +
                             std::to_string(::geteuid());
    // An existing entry is accepted here only to be checked below.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return Status::fromErrno();
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return Status::fromErrno();
    if (Status ours = trusted(st); !ours)
        return ours;
    undoFolder = path + '/';
    return Status::ok();
}

Status makeUndoDataRun(const std::string& undoFolder, const std::string& name,
                       std::string& runFolder)
{
    const std::string path = undoFolder + name;
    // A name already taken fails with EEXIST; nothing is reused.
    if (::mkdir(path.c_str(), 0700) != 0)
        return Status::fromErrno();
    runFolder = path + '/';
    return Status::ok();
}

void removeUndoDataRun(const std::string& runFolder)
{
    std::string path = runFolder;
    // E.g. /m/.quarvel-1000/run/ becomes /m/.quarvel-1000/run, so the last separator sits just
    // before the run name.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || path.find(kFolderPrefix) == std::string::npos)
        return;
    const FileDescriptor parent(
        ::open(path.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (!parent.isOpen() || ::fstat(parent.get(), &st) != 0 || !trusted(st))
        return;
    const std::string name = path.substr(slash + 1);
    const int run =
        ::openat(parent.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (run < 0)
        return;
    // Entries are removed through run before closedir, which also closes run; the run folder
    // itself goes last, and every failure is ignored.
    DIR* dir = ::fdopendir(run); // takes the descriptor
    if (dir == nullptr) {
        ::close(run);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view file = entry->d_name;
        if (file != "." && file != "..")
            ::unlinkat(run, entry->d_name, 0);
    }
    ::closedir(dir);
    ::unlinkat(parent.get(), name.c_str(), AT_REMOVEDIR);
}

std::uint64_t freeBytesOf(const std::string& folder)
{
    struct statvfs vfs;
    if (::statvfs(folder.c_str(), &vfs) != 0)
        return 0;
    // f_bavail counts blocks open to unprivileged users; e.g. 1000 blocks of 4096 bytes give
    // 4096000.
    return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

bool isUndoDataFolderName(std::string_view name)
{
    // Built once; substr(1) drops the leading separator, leaving the name as a folder listing
    // shows it.
    static const std::string kName =
        std::string(kFolderPrefix.substr(1)) + std::to_string(::geteuid());
    return name == kName;
}

} // namespace quarvel
