/*
 * Carries out the FileSystem operations with POSIX calls, mostly by handing them to helpers for
 * listing, whole-file reading, safe writes, staged files and exclusive copies. Operations that
 * change something first ask the fault hook at their FaultPoint, then act relative to a folder
 * descriptor from AtPath, and note the entry they touched in m_written so that syncWritten can
 * flush it. listFolder keeps the descriptor of each folder it listed, and moveExamined reuses it,
 * so a move stays in the folder that was listed even if that name now means another folder.
 * syncWritten drops those descriptors at the end of a run.
 */
#include "platform/PosixFileSystem.h"

#include "platform/AnchoredPaths.h"
#include "platform/AtPath.h"
#include "platform/DirectoryListing.h"
#include "platform/FileCopy.h"
#include "platform/FileReading.h"
#include "platform/MoveNoReplace.h"
#include "platform/Path.h"
#include "platform/PosixContent.h"
#include "platform/SafeWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarvel {

Status PosixFileSystem::listFolder(const std::string& folder, std::string_view mask,
                                   std::vector<DirEntry>& entries)
{
    FileDescriptor opened;
    // listDirectory also hands back, in `opened`, the descriptor of the folder it read.
    Status listed = listDirectory(folder, mask, entries, &opened);
    if (listed)
        listed = checkFault(m_faultHook, FaultPoint::Listed, folder);
    // When the listing or the injected fault fails, the folder's earlier descriptor is forgotten
    // and no partial entries are returned, so a later moveExamined there falls back to a move by
    // paths.
    if (!listed) {
        m_listed.forget(folder);
        entries.clear();
        return listed;
    }
    // The walk goes on in the folder it listed, not in whatever bears its name later.
    auto shared = std::make_shared<const FileDescriptor>(std::move(opened));
    // Shared, so that the process-wide anchors and m_listed both hold the same open descriptor.
    AnchoredPaths::process().rememberListed(folder, shared);
    m_listed.remember(folder, std::move(shared));
    return listed;
}

Status PosixFileSystem::readFile(const std::string& path, bool followLink, ContentSink& sink)
{
    return readWholeFile(path, followLink, sink, m_faultHook);
}

Status PosixFileSystem::rewriteFile(const std::string& source, const std::string& target,
                                    std::string_view content)
{
    // A fresh SafeWrite for each call, sharing only the hook, the write tracker and the
    // temporary-file setting.
    return SafeWrite(m_faultHook, m_written, m_anonymousTemporaryFiles)
        .rewrite(source, target, content);
}

Status PosixFileSystem::writeCopy(const std::string& source, const std::string& target,
                                  std::string_view content)
{
    return SafeWrite(m_faultHook, m_written, m_anonymousTemporaryFiles)
        .writeCopy(source, target, content);
}

Status PosixFileSystem::stage(StagedFile::Purpose purpose, const std::string& source,
                              const std::string& target, std::unique_ptr<StagedContent>& staged)
{
    auto file =
        std::make_unique<PosixStagedContent>(m_faultHook, m_written, m_anonymousTemporaryFiles);
    // `staged` is only assigned on success; on failure it keeps its old value and the half-made
    // file is destroyed here.
    if (Status created = file->create(purpose, source, target); !created)
        return created;
    staged = std::move(file);
    return Status::ok();
}

Status PosixFileSystem::stageRewrite(const std::string& source, const std::string& target,
                                     std::unique_ptr<StagedContent>& staged)
{
    return stage(StagedFile::Purpose::Rewrite, source, target, staged);
}

Status PosixFileSystem::stageCopy(const std::string& source, const std::string& target,
                                  std::unique_ptr<StagedContent>& staged)
{
    return stage(StagedFile::Purpose::Copy, source, target, staged);
}

Status PosixFileSystem::openContent(const std::string& path, bool followLink,
                                    std::unique_ptr<OpenedContent>& opened)
{
    auto file = std::make_unique<PosixOpenedContent>();
    if (Status status = file->open(path, followLink, m_faultHook); !status)
        return status;
    opened = std::move(file);
    return Status::ok();
}

Status PosixFileSystem::copyFileNoReplace(const std::string& source, const std::string& target)
{
    return copyFileExclusive(source, target, m_faultHook, m_written);
}

Status PosixFileSystem::moveNoReplace(const std::string& from, const std::string& to)
{
    // The hook is asked once, here; movePaths itself does not ask it.
    if (Status fault = checkFault(m_faultHook, FaultPoint::Move, to); !fault)
        return fault;
    return movePaths(from, to);
}

Status PosixFileSystem::movePaths(const std::string& from, const std::string& to)
{
    const AtPath oldName(from);
    const AtPath newName(to);
    // Returns the first failure: the old name's status if it failed, else the new name's.
    if (!oldName.status() || !newName.status())
        return oldName.status() ? newName.status() : oldName.status();
    return moveAt(oldName.dirFd(), oldName.name(), newName.dirFd(), newName.name(), to);
}

Status PosixFileSystem::moveAt(int fromDir, const char* from, int toDir, const char* to,
                               const std::string& target)
{
    // Only a successful move is noted, under the destination folder and name.
    const Status moved = moveNoReplaceAt(fromDir, from, toDir, to);
    if (moved)
        m_written.noteEntry(toDir, to, target);
    return moved;
}

Status PosixFileSystem::moveExamined(const std::string& from, const std::string& to,
                                     const FileState& /*examined*/)
{
    if (Status fault = checkFault(m_faultHook, FaultPoint::Move, to); !fault)
        return fault;
    std::size_t folder = 0;
    // `folder` is an offset applied to both paths alike, so both must start with the listed
    // folder's path; with an offset of 5, "/a/b/x" is passed as "x".
    const std::shared_ptr<const FileDescriptor> listed = m_listed.holding(from, to, folder);
    // Neither path lies in a listed folder: an ordinary move by paths.
    if (!listed)
        return movePaths(from, to);
    return moveAt(listed->get(), from.c_str() + folder, listed->get(), to.c_str() + folder, to);
}

Status PosixFileSystem::removeFile(const std::string& path)
{
    if (Status fault = checkFault(m_faultHook, FaultPoint::Remove, path); !fault)
        return fault;
    const AtPath at(path);
    if (!at.status())
        return at.status();
    // Noted whether or not the unlink below succeeds.
    m_written.noteEntry(at.dirFd(), at.name(), path); // before it is gone
    return ::unlinkat(at.dirFd(), at.name(), 0) == 0 ? Status::ok() : Status::fromErrno();
}

bool PosixFileSystem::folderExists(const std::string& path)
{
    const AtPath at(path);
    struct stat st;
    // fstatat without flags follows a link, so a link to a folder counts as one; a path AtPath
    // cannot reach gives false.
    return at.status() && ::fstatat(at.dirFd(), at.name(), &st, 0) == 0 && S_ISDIR(st.st_mode);
}

Status PosixFileSystem::createFolder(const std::string& path)
{
    if (Status fault = checkFault(m_faultHook, FaultPoint::CreateFolder, path); !fault)
        return fault;
    const AtPath at(path);
    if (!at.status())
        return at.status();
    if (::mkdirat(at.dirFd(), at.name(), 0777) != 0) // the umask narrows it
        return Status::fromErrno();
    // Noted only once the folder exists.
    m_written.noteEntry(at.dirFd(), at.name(), path);
    return Status::ok();
}

void PosixFileSystem::anchorFolders(const std::vector<std::string>& folders)
{
    AnchoredPaths::process().anchor(folders);
}

std::vector<std::string> PosixFileSystem::roots()
{
    const std::string root(1, kSeparator);
    std::string home = homeFolder();
    // Trailing separators are stripped so that "/home/u/" matches "/home/u", and a home of "//"
    // becomes "/" and is not listed twice.
    while (home.size() > 1 && home.back() == kSeparator)
        home.pop_back();
    if (home == root)
        return {root};
    return {root, home};
}

void PosixFileSystem::syncWritten()
{
    // The listed folders are dropped before the flush, so no later run moves entries in a folder
    // it did not list itself.
    m_listed.clear();
    m_written.syncAll();
}

} // namespace quarvel
