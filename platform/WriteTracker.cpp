/*
 * Records which file systems received writes and one folder on each, so that syncAll can run
 * syncfs once per device at the end of a run. noteEntry and noteFile stat the target only when its
 * folder is not among the two last examined, then file the device under the first folder seen for
 * it. One mutex guards the map and that cache, and syncAll empties both.
 */
#include "platform/WriteTracker.h"

#include "platform/AtPath.h"
#include "platform/Path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarvel {

namespace {

std::string_view folderOf(std::string_view path)
{
    const std::size_t slash = path.rfind(kSeparator);
    // E.g. a/b/c gives a/b; a bare name gives an empty folder, which known() never matches and
    // remember() never stores, so each such name is examined.
    return path.substr(0, slash == std::string_view::npos ? 0 : slash);
}

} // namespace

// Entries of one folder lie on one file system: a run that changes many
// files in a folder examines only the first.
void WriteTracker::noteEntry(int dirFd, const char* name, std::string_view path)
{
    const std::string_view folder = folderOf(path);
    const std::lock_guard lock(m_mutex);
    if (known(folder))
        return;
    struct stat st;
    // A failed stat notes nothing and leaves the folder unremembered, so the next write there
    // tries again.
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        noteDevice(st.st_dev, path);
        remember(folder);
    }
}

void WriteTracker::noteFile(int fd, std::string_view path)
{
    const std::string_view folder = folderOf(path);
    const std::lock_guard lock(m_mutex);
    if (known(folder))
        return;
    struct stat st;
    if (::fstat(fd, &st) == 0) {
        noteDevice(st.st_dev, path);
        remember(folder);
    }
}

bool WriteTracker::known(std::string_view folder) const
{
    for (const std::string& recent : m_recentFolders) {
        if (!recent.empty() && recent == folder)
            return true;
    }
    return false;
}

void WriteTracker::remember(std::string_view folder)
{
    if (folder.empty())
        return;
    m_recentFolders[m_nextRecent].assign(folder);
    m_nextRecent = (m_nextRecent + 1) % m_recentFolders.size();
}

void WriteTracker::noteDevice(dev_t device, std::string_view path)
{
    if (m_folders.contains(device))
        return;
    std::string_view entry = path;
    while (entry.size() > 1 && entry.back() == kSeparator)
        entry.remove_suffix(1); // a folder's own path ends with the separator
    const std::size_t slash = entry.rfind(kSeparator);
    // E.g. /m/a/f.txt files /m/a/, while the folder path /m/a/ files /m/; a path with no separator
    // files the current folder.
    m_folders.try_emplace(device, slash == std::string_view::npos
                                      ? std::string(".")
                                      : std::string(entry.substr(0, slash + 1)));
}

bool WriteTracker::noted(dev_t device)
{
    const std::lock_guard lock(m_mutex);
    return m_folders.contains(device);
}

void WriteTracker::syncAll()
{
    const std::lock_guard lock(m_mutex);
    bool unreachable = false;
    for (const auto& [device, folder] : m_folders) {
        const AtPath at(folder);
        // syncfs needs a descriptor opened for real (an O_PATH one is refused).
        const FileDescriptor fd(
            at.status() ? ::openat(at.dirFd(), at.name(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1);
        if (!fd.isOpen() || ::syncfs(fd.get()) != 0)
            unreachable = true;
    }
    // One sync() after the loop covers any device whose folder could not be opened or synced.
    if (unreachable)
        ::sync();
    m_folders.clear();
    // The cache is emptied with the map; otherwise a remembered folder would skip noting its
    // forgotten device.
    for (std::string& recent : m_recentFolders)
        recent.clear();
}

} // namespace quarvel
