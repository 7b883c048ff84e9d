/*
 * Rewrites a file's content within its own inode: reserve blocks, rewind, copy through copyRange,
 * then cut to length. restoreContentInPlace opens both files and checks the target's identity
 * against the FileState. It then overwrites the target and restores its modification time.
 */
#include "platform/OverwriteInPlace.h"

#include "platform/AtPath.h"
#include "platform/CopyRange.h"
#include "platform/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarvel {

namespace {

// Blocks for the whole new content, the size left as it is. File systems
// that cannot reserve say so, and the writing finds out instead.
Status reserveRoom(int fd, std::int64_t length)
{
    // FALLOC_FL_KEEP_SIZE allocates blocks without changing st_size. Zero length is skipped
    // because fallocate rejects a zero length with EINVAL.
    if (length == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length) == 0)
        return Status::ok();
    return errno == EOPNOTSUPP || errno == ENOSYS ? Status::ok() : Status::fromErrno();
}

Status setModificationTime(int fd, std::int64_t mtimeNs)
{
    // UTIME_OMIT leaves the access time. For example, 1500000000123456789 ns splits into
    // 1500000000 s and 123456789 ns.
    const timespec times[2] = {{0, UTIME_OMIT},
                               {static_cast<time_t>(mtimeNs / 1000000000), mtimeNs % 1000000000}};
    return ::futimens(fd, times) == 0 ? Status::ok() : Status::fromErrno();
}

} // namespace

Status overwriteContent(int from, std::int64_t length, int to, const FaultHook& hook,
                        const std::string& path)
{
    if (Status reserved = reserveRoom(to, length); !reserved)
        return reserved;
    // `to` is rewound so the new content starts at byte 0, whatever its offset was before.
    if (::lseek(to, 0, SEEK_SET) != 0)
        return Status::fromErrno();
    if (Status copied = copyRange(from, 0, length, to, hook, path); !copied)
        return copied;
    // Truncating after the copy drops the old tail when the new content is shorter.
    return ::ftruncate(to, length) == 0 ? Status::ok() : Status::fromErrno();
}

Status restoreContentInPlace(const std::string& keptPath, const std::string& path,
                             const FileState& before)
{
    const AtPath kept(keptPath);
    const AtPath at(path);
    if (!kept.status() || !at.status())
        return kept.status() ? at.status() : kept.status();
    const FileDescriptor from(
        ::openat(kept.dirFd(), kept.name(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat keptState;
    if (!from.isOpen() || ::fstat(from.get(), &keptState) != 0)
        return Status::fromErrno();
    const FileDescriptor to(
        ::openat(at.dirFd(), at.name(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (!to.isOpen() || ::fstat(to.get(), &st) != 0)
        return Status::fromErrno();
    // Same device and inode: the file renamed or replaced since `before` was taken is not written
    // into.
    if (st.st_dev != before.device || st.st_ino != before.inode)
        return Status::error(ESTALE);
    // Static, so a reference to it stays valid for the whole call.
    static const FaultHook noHook;
    if (Status written = overwriteContent(from.get(), keptState.st_size, to.get(), noHook, path);
        !written)
        return written;
    // The modification time is set last, because the writing above has just changed it.
    return setModificationTime(to.get(), before.mtimeNs);
}

} // namespace quarvel
