/*
 * Each method hands its arguments unchanged to the wrapped file system and returns its result as
 * is, with no checks, state or locking of its own. The calls that FileSystem gives defaults
 * (staging, openContent, moveExamined, entryState, anchorFolders, concurrentStaging) are forwarded
 * too, so the inner file system's own versions run rather than those defaults.
 */
#include "platform/ForwardingFileSystem.h"

namespace quarvel {

Status ForwardingFileSystem::listFolder(const std::string& folder, std::string_view mask,
                                        std::vector<DirEntry>& entries)
{
    return m_inner.listFolder(folder, mask, entries);
}

Status ForwardingFileSystem::readFile(const std::string& path, bool followLink, ContentSink& sink)
{
    return m_inner.readFile(path, followLink, sink);
}

Status ForwardingFileSystem::rewriteFile(const std::string& source, const std::string& target,
                                         std::string_view content)
{
    return m_inner.rewriteFile(source, target, content);
}

Status ForwardingFileSystem::writeCopy(const std::string& source, const std::string& target,
                                       std::string_view content)
{
    return m_inner.writeCopy(source, target, content);
}

// Staging goes straight to the inner file system, so its commit uses the inner rewriteFile, not a
// decorator's override of rewriteFile; a decorator that changes rewriteFile must override
// stageRewrite as well to see staged rewrites.
Status ForwardingFileSystem::stageRewrite(const std::string& source, const std::string& target,
                                          std::unique_ptr<StagedContent>& staged)
{
    return m_inner.stageRewrite(source, target, staged);
}

// Likewise a staged copy bypasses a decorator's writeCopy unless stageCopy is overridden too.
Status ForwardingFileSystem::stageCopy(const std::string& source, const std::string& target,
                                       std::unique_ptr<StagedContent>& staged)
{
    return m_inner.stageCopy(source, target, staged);
}

Status ForwardingFileSystem::openContent(const std::string& path, bool followLink,
                                         std::unique_ptr<OpenedContent>& opened)
{
    return m_inner.openContent(path, followLink, opened);
}

Status ForwardingFileSystem::copyFileNoReplace(const std::string& source, const std::string& target)
{
    return m_inner.copyFileNoReplace(source, target);
}

Status ForwardingFileSystem::moveNoReplace(const std::string& from, const std::string& to)
{
    return m_inner.moveNoReplace(from, to);
}

Status ForwardingFileSystem::moveExamined(const std::string& from, const std::string& to,
                                          const FileState& examined)
{
    return m_inner.moveExamined(from, to, examined);
}

FileState ForwardingFileSystem::entryState(const std::string& path)
{
    return m_inner.entryState(path);
}

Status ForwardingFileSystem::removeFile(const std::string& path)
{
    return m_inner.removeFile(path);
}

bool ForwardingFileSystem::folderExists(const std::string& path)
{
    return m_inner.folderExists(path);
}

Status ForwardingFileSystem::createFolder(const std::string& path)
{
    return m_inner.createFolder(path);
}

void ForwardingFileSystem::anchorFolders(const std::vector<std::string>& folders)
{
    m_inner.anchorFolders(folders);
}

std::vector<std::string> ForwardingFileSystem::roots()
{
    return m_inner.roots();
}

void ForwardingFileSystem::syncWritten()
{
    m_inner.syncWritten();
}

// Reports the inner file system's thread rule; a decorator whose overrides keep state of their own
// must override this when that state cannot be used from several threads at once.
bool ForwardingFileSystem::concurrentStaging()
{
    return m_inner.concurrentStaging();
}

} // namespace quarvel
