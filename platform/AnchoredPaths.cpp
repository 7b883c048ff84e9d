/*
 * Turns a path below an anchor folder into an open folder descriptor plus the entry's last name,
 * so that every step below the anchor is opened without following a link. resolve() first asks the
 * calling thread's cache (t_recent), then takes the mutex and uses resolveLocked(): anchorOf()
 * picks the anchor, and folderAt() reuses folders already in m_opened or has openBelow() open the
 * rest. m_generation keeps folders opened for an old anchor set out of m_opened. m_version makes
 * every thread's cache entries stale whenever anchors or listed folders change.
 */
#include "platform/AnchoredPaths.h"

#include "platform/AtPath.h"
#include "platform/Path.h"
#include "platform/RecentFolders.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace quarvel {

namespace {

// O_PATH is enough because these descriptors only serve as bases for further *at() calls, and
// O_NOFOLLOW makes a link in place of a folder fail instead of being entered.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::string_view withoutTrailingSeparators(std::string_view path)
{
    while (!path.empty() && path.back() == kSeparator)
        path.remove_suffix(1);
    return path;
}

// One cache per thread, keyed by this object and m_version, so lookups that hit it take no lock.
thread_local RecentFolders t_recent;

} // namespace

Status noFollowFailure(int dirFd, const char* name)
{
    // The status is taken before fstatat runs, because fstatat may overwrite errno; the kernel's
    // own reason is returned whenever the entry is not a link.
    const Status failed = Status::fromErrno();
    struct stat st;
    if ((errno == ELOOP || errno == ENOTDIR) &&
        ::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        return Status::error(Status::kIsSymbolicLink);
    return failed;
}

AnchoredPaths& AnchoredPaths::process()
{
    static AnchoredPaths anchors;
    return anchors;
}

AnchoredPaths::Anchor AnchoredPaths::open(const std::string& folder)
{
    Anchor anchor{folder, nullptr, Status::ok()};
    ensureTrailingSeparator(anchor.path);
    // The user's own path: resolved as it says, links and all.
    const AtPath at(anchor.path, AtPath::Anchors::Ignored);
    // Deliberately without O_NOFOLLOW: an anchor is the user's choice and follows links; only what
    // lies below it is guarded.
    const int fd =
        at.status() ? ::openat(at.dirFd(), at.name(), O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
    if (fd >= 0)
        anchor.opened = std::make_shared<const FileDescriptor>(fd);
    else
        anchor.status = at.status() ? Status::fromErrno() : at.status();
    return anchor;
}

void AnchoredPaths::anchor(const std::vector<std::string>& folders)
{
    std::vector<Anchor> anchors;
    const std::string current = currentFolder();
    for (const std::string& folder : folders) {
        anchors.push_back(open(folder));
        // A relative folder stands for its absolute spelling too (the
        // journal's entries are absolute).
        if (!current.empty() && (folder.empty() || folder.front() != kSeparator)) {
            // The copy shares the same descriptor through the shared_ptr, so both spellings reach
            // one opened folder.
            Anchor absolute = anchors.back();
            absolute.path = absolutePathIn(current, absolute.path);
            anchors.push_back(std::move(absolute));
        }
    }
    const std::lock_guard lock(m_mutex);
    m_anchors = std::move(anchors);
    // Folders opened from the old anchors must not serve the new ones; the generation bump also
    // stops openBelow calls still running from storing them.
    m_opened.clear();
    ++m_generation;
    m_version.fetch_add(1, std::memory_order_acq_rel);
    m_inForce.store(!m_anchors.empty(), std::memory_order_release);
    t_recent.clear(); // the other threads' go at their next look or with them
}

void AnchoredPaths::addOwnFolder(const std::string& folder)
{
    if (!m_inForce.load(std::memory_order_acquire))
        return;
    Anchor own = open(folder);
    const std::lock_guard lock(m_mutex);
    // Checked again under the lock because anchor() may have dropped all anchors after the
    // m_inForce test above.
    if (!m_anchors.empty())
        m_anchors.push_back(std::move(own));
    m_version.fetch_add(1, std::memory_order_acq_rel);
}

const AnchoredPaths::Anchor* AnchoredPaths::anchorOf(std::string_view path) const
{
    const Anchor* found = nullptr;
    for (const Anchor& anchor : m_anchors) {
        // Because anchor paths end with a separator, "/a/bc" is not below "/a/b/", yet "/a/b"
        // itself matches through the second test; the longest match wins, so with "/a/" and
        // "/a/b/" the path "/a/b/c" goes to "/a/b/".
        const bool below =
            path.starts_with(anchor.path) ||
            withoutTrailingSeparators(path) == withoutTrailingSeparators(anchor.path);
        if (below && (found == nullptr || anchor.path.size() > found->path.size()))
            found = &anchor;
    }
    return found;
}

bool AnchoredPaths::resolve(std::string_view path, AnchoredPath& resolved)
{
    if (!m_inForce.load(std::memory_order_acquire))
        return false;
    // The version is read before resolving, so a change made meanwhile leaves the kept entry under
    // the old version, where the next lookup misses it.
    const std::uint64_t version = m_version.load(std::memory_order_acquire);
    if (t_recent.find(this, version, path, resolved))
        return true;
    std::string_view folder;
    if (!resolveLocked(path, resolved, folder))
        return false;
    if (resolved.folder)
        t_recent.keep(this, version, folder, resolved);
    return true;
}

bool AnchoredPaths::resolveLocked(std::string_view path, AnchoredPath& resolved,
                                  std::string_view& folder)
{
    std::unique_lock lock(m_mutex);
    const Anchor* anchor = anchorOf(path);
    if (anchor == nullptr)
        return false;
    resolved.folder = nullptr;
    resolved.status = anchor->status;
    // A failed anchor still claims the path: the caller gets its reason and a null folder instead
    // of a resolution outside the anchor.
    if (!anchor->status)
        return true;
    const std::size_t base = anchor->path.size();
    const std::string_view rest =
        withoutTrailingSeparators(path.size() > base ? path.substr(base) : std::string_view());
    const std::size_t slash = rest.rfind(kSeparator);
    const std::string_view leaf = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
    resolved.leaf.assign(leaf.empty() ? std::string_view(".") : leaf);
    if (leaf == "..") {
        // Up out of the folder it names: not a path below it.
        resolved.status = Status::error(EINVAL);
        return true;
    }
    // Example: anchor "/a/" and path "/a/x/y/" give rest "x/y", leaf "y" and folder "/a/x/". The
    // path "/a" gives leaf "." and a folder no longer than the base, which folderAt answers with
    // the anchor itself.
    const std::size_t folderEnd = slash == std::string_view::npos ? base : base + slash + 1;
    folder = path.substr(0, std::min(folderEnd, path.size()));
    resolved.folder = folderAt(*anchor, folder, lock, resolved.status);
    return true;
}

std::shared_ptr<const FileDescriptor> AnchoredPaths::folderAt(const Anchor& anchor,
                                                              std::string_view folder,
                                                              std::unique_lock<std::mutex>& lock,
                                                              Status& status)
{
    const std::size_t base = anchor.path.size();
    if (folder.size() <= base)
        return anchor.opened;
    if (auto known = m_opened.find(folder))
        return known;
    // The deepest folder above it that is open already, else the anchor.
    for (std::size_t end = folder.rfind(kSeparator, folder.size() - 2);
         end != std::string_view::npos && end >= base; end = folder.rfind(kSeparator, end - 1)) {
        if (auto known = m_opened.find(folder.substr(0, end + 1)))
            return openBelow(std::move(known), folder, end + 1, lock, status);
    }
    return openBelow(anchor.opened, folder, base, lock, status);
}

// Opens the folders of `folder` from `reached` on, one at a time from
// `from`, never through a link; each is kept for the paths after it.
std::shared_ptr<const FileDescriptor>
AnchoredPaths::openBelow(std::shared_ptr<const FileDescriptor> from, std::string_view folder,
                         std::size_t reached, std::unique_lock<std::mutex>& lock, Status& status)
{
    // `from` arrives by value, so its descriptor stays alive after the unlock even if anchor()
    // replaces the anchors meanwhile.
    const std::uint64_t generation = m_generation;
    lock.unlock(); // the openat calls of several threads need not wait for each other
    std::string name;
    while (reached < folder.size()) {
        const std::size_t next = folder.find(kSeparator, reached);
        name.assign(folder.substr(reached, next - reached));
        reached = next + 1;
        // Doubled separators and "." add no step. The loop ends on a separator because `folder`
        // always ends with one, so find never returns npos here.
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            status = Status::error(EINVAL);
            return nullptr;
        }
        const int fd = ::openat(from->get(), name.c_str(), kFolderFlags);
        if (fd < 0) {
            status = noFollowFailure(from->get(), name.c_str());
            return nullptr;
        }
        from = std::make_shared<const FileDescriptor>(fd);
        lock.lock();
        if (generation == m_generation)
            m_opened.keep(folder.substr(0, reached), from);
        lock.unlock();
    }
    return from;
}

void AnchoredPaths::rememberListed(std::string_view folder,
                                   std::shared_ptr<const FileDescriptor> opened)
{
    if (!m_inForce.load(std::memory_order_acquire))
        return;
    const std::lock_guard lock(m_mutex);
    const Anchor* anchor = anchorOf(folder);
    // The anchor itself is served by its own descriptor; a folder outside every anchor is not
    // kept.
    if (anchor == nullptr || folder.size() <= anchor->path.size())
        return; // an anchor is open already
    std::string path(folder);
    ensureTrailingSeparator(path);
    m_opened.keep(path, std::move(opened));
    // Threads holding a cached descriptor for this folder must look again and reach the one just
    // listed.
    m_version.fetch_add(1, std::memory_order_acq_rel);
}

} // namespace quarvel
