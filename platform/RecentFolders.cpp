/*
 * Keeps a small per-thread ring of duplicated folder descriptors tied to an owner and version:
 * keep stores a resolved folder in the next slot, and find answers any path lying directly in one
 * of them; a different owner or version empties the ring first.
 */
#include "platform/RecentFolders.h"

#include "platform/Path.h"

#include <fcntl.h>

namespace quarvel {

namespace {

// Whether `path` names an entry directly in `folder`, with its name in
// `leaf`. (An anchor named without its trailing separator holds nothing.)
bool isEntryOf(std::string_view folder, std::string_view path, std::string_view& leaf)
{
    // The folder must end with the separator and the path must be longer: "a/b/" with "a/b/c"
    // gives the leaf "c", while "a/b/c/d", "a/b/." and "a/b/.." are refused.
    if (folder.empty() || folder.back() != kSeparator || path.size() <= folder.size() ||
        !path.starts_with(folder))
        return false;
    leaf = path.substr(folder.size());
    return leaf.find(kSeparator) == std::string_view::npos && leaf != "." && leaf != "..";
}

} // namespace

bool RecentFolders::find(const void* owner, std::uint64_t version, std::string_view path,
                         AnchoredPath& resolved) const
{
    if (owner != m_owner || version != m_version)
        return false;
    std::string_view leaf;
    for (const Folder& folder : m_folders) {
        if (folder.opened && isEntryOf(folder.path, path, leaf)) {
            resolved = {folder.opened, std::string(leaf), Status::ok()};
            return true;
        }
    }
    return false;
}

void RecentFolders::clear()
{
    m_folders.fill(Folder{});
    m_owner = nullptr;
}

void RecentFolders::keep(const void* owner, std::uint64_t version, std::string_view folder,
                         AnchoredPath& resolved)
{
    if (owner != m_owner || version != m_version) {
        clear();
        m_owner = owner;
        m_version = version;
    }
    const int own = ::fcntl(resolved.folder->get(), F_DUPFD_CLOEXEC, 0);
    // When the duplicate fails, `resolved` keeps the shared descriptor and nothing is cached.
    if (own < 0)
        return;
    Folder& slot = m_folders[m_next];
    // Slots are reused round-robin, so the fifth folder kept replaces the first.
    m_next = (m_next + 1) % kKept;
    slot.path.assign(folder);
    slot.opened = std::make_shared<const FileDescriptor>(own);
    resolved.folder = slot.opened;
}

} // namespace quarvel
