/*
 * Keeps a file's old content under a second name and later puts it back. keepFile tries a hard
 * link, then a FICLONE clone, then a full copy, and notes each kept entry it creates in the
 * WriteTracker. restoreKeptFile renames the kept file onto `path`, either replacing it or refusing
 * an existing name. Across file systems it falls back to copyBack, which copies into a TempFile
 * and then places it. Each way back reapplies the owner and mode from the FileState.
 */
#include "platform/KeptFile.h"

#include "platform/AtPath.h"
#include "platform/FaultHook.h"
#include "platform/FileCopy.h"
#include "platform/MoveNoReplace.h"
#include "platform/TempFile.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarvel {

namespace {

// Files created here start readable and writable by their owner only; copyBack then applies the
// original mode, while a clone keeps this one.
constexpr mode_t kPrivateMode = S_IRUSR | S_IWUSR;

Status linkFile(const AtPath& from, const AtPath& to)
{
    // With flags 0, a symbolic link at `from` is linked itself, not the file it points to.
    return ::linkat(from.dirFd(), from.name(), to.dirFd(), to.name(), 0) == 0 ? Status::ok()
                                                                              : Status::fromErrno();
}

Status cloneFile(const AtPath& from, const AtPath& to)
{
    const FileDescriptor source(
        ::openat(from.dirFd(), from.name(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!source.isOpen())
        return Status::fromErrno();
    // O_EXCL fails with EEXIST when `keptPath` already exists, so the unlink below only ever
    // removes a file created here.
    const FileDescriptor clone(::openat(
        to.dirFd(), to.name(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateMode));
    if (!clone.isOpen())
        return Status::fromErrno();
    if (::ioctl(clone.get(), FICLONE, source.get()) == 0)
        return Status::ok();
    // errno is taken before unlinkat can overwrite it, so the caller sees why the clone was
    // refused.
    const Status refused = Status::fromErrno();
    ::unlinkat(to.dirFd(), to.name(), 0);
    return refused;
}

// Owner first, mode second: changing the owner clears set-ID bits.
void applyOwnerAndMode(int fd, const FileState& original)
{
    // When the owner cannot be set, the group alone is tried (uid -1 leaves the owner as it is).
    if (::fchown(fd, original.uid, original.gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), original.gid) != 0) {
        // Neither could be kept: the file stays the undoer's.
    }
    // 07777 keeps the permission, set-ID and sticky bits and drops the file type bits of st_mode.
    if (::fchmod(fd, original.mode & 07777) != 0) {
        // The file keeps the bits it has; the content is back all the same.
    }
}

Status copyBack(const std::string& keptPath, const AtPath& to, const FileState& original,
                bool replace)
{
    const AtPath kept(keptPath);
    const FileDescriptor from(
        ::openat(kept.dirFd(), kept.name(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!from.isOpen())
        return Status::fromErrno();
    // The copy is made complete, with its owner and mode, before it is placed, so `to` gets it in
    // one step.
    TempFile temp(to);
    if (Status created = temp.create(kPrivateMode); !created)
        return created;
    if (Status copied = copyFileContent(from.get(), temp.fd()); !copied)
        return copied;
    applyOwnerAndMode(temp.fd(), original);
    const Status placed = replace ? temp.replaceTarget() : temp.placeNoReplace();
    // The kept file is removed only once the copy is in place; on failure it stays, so another
    // attempt can still use it.
    if (placed)
        ::unlinkat(kept.dirFd(), kept.name(), 0);
    return placed;
}

} // namespace

Status keepFile(const std::string& path, const std::string& keptPath, WriteTracker& written,
                bool mayLink, bool mayCopy, KeepMethod& method)
{
    const AtPath from(path);
    const AtPath to(keptPath);
    // The first failing status is returned, the source's before the kept path's.
    if (!from.status() || !to.status())
        return from.status() ? to.status() : from.status();
    method = KeepMethod::HardLink;
    // Without `mayLink`, EMLINK is made up so that the code below falls through to the reflink,
    // just as with a file that has too many links.
    const Status linked = mayLink ? linkFile(from, to) : Status::error(EMLINK);
    // Noted once the kept file is there to be examined.
    if (linked)
        written.noteEntry(to.dirFd(), to.name(), keptPath);
    // EXDEV: another file system; EPERM: links to files of other users
    // refused (protected_hardlinks); EMLINK: too many links already.
    if (linked || (linked.code() != EXDEV && linked.code() != EPERM && linked.code() != EMLINK))
        return linked;
    // `method` is set before each attempt, so on failure it names the last way tried.
    method = KeepMethod::Reflink;
    if (cloneFile(from, to)) {
        written.noteEntry(to.dirFd(), to.name(), keptPath);
        return Status::ok();
    }
    method = KeepMethod::Copy;
    // `method` stays Copy, which tells the caller that a copy would have been needed.
    if (!mayCopy)
        return Status::error(Status::kUndoDataLimit);
    return copyFileExclusive(path, keptPath, FaultHook{}, written);
}

Status restoreKeptFile(const std::string& keptPath, const std::string& path,
                       const FileState& original, bool replace)
{
    const AtPath kept(keptPath);
    const AtPath to(path);
    if (!kept.status() || !to.status())
        return kept.status() ? to.status() : kept.status();
    // renameat replaces an existing `path` atomically; moveNoReplaceAt instead fails with EEXIST.
    const Status moved = replace
                             ? (::renameat(kept.dirFd(), kept.name(), to.dirFd(), to.name()) == 0
                                    ? Status::ok()
                                    : Status::fromErrno())
                             : moveNoReplaceAt(kept.dirFd(), kept.name(), to.dirFd(), to.name());
    // EXDEV: a rename cannot cross file systems, so the content is copied back instead.
    if (moved.code() == EXDEV)
        return copyBack(keptPath, to, original, replace);
    if (!moved)
        return moved;
    // fchown and fchmod need no write access, so a read-only descriptor is enough. If the open
    // fails, the content is still back and ok is returned.
    const FileDescriptor placed(
        ::openat(to.dirFd(), to.name(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (placed.isOpen())
        applyOwnerAndMode(placed.get(), original);
    return Status::ok();
}

} // namespace quarvel
