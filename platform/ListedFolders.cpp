/*
 * A mutex-guarded ring of kKept slots pairs folder paths with open descriptors. remember updates a
 * live entry for the same folder, else overwrites the slot at m_next. holding scans every slot for
 * one that directly holds both paths.
 */
#include "platform/ListedFolders.h"

#include "platform/Path.h"

namespace quarvel {

namespace {

bool directlyIn(const std::string& folder, const std::string& path)
{
    // With folder "/a/": "/a/b" is directly in it; "/a/b/c" is not, because a separator follows;
    // "/a/" itself is not, because it is no longer than the folder.
    return path.size() > folder.size() && path.starts_with(folder) &&
           path.find(kSeparator, folder.size()) == std::string::npos;
}

} // namespace

void ListedFolders::remember(const std::string& folder,
                             std::shared_ptr<const FileDescriptor> opened)
{
    const std::lock_guard lock(m_mutex);
    for (Listed& listed : m_listed) {
        // Only live slots match. A slot emptied by forget is not reused early; it is filled in
        // ring order.
        if (listed.opened && listed.folder == folder) {
            listed.opened = std::move(opened);
            return;
        }
    }
    m_listed[m_next] = Listed{folder, std::move(opened)};
    m_next = (m_next + 1) % kKept;
}

void ListedFolders::forget(const std::string& folder)
{
    const std::lock_guard lock(m_mutex);
    for (Listed& listed : m_listed) {
        if (listed.folder == folder)
            listed = Listed{};
    }
}

void ListedFolders::clear()
{
    const std::lock_guard lock(m_mutex);
    m_listed.fill(Listed{});
    m_next = 0;
}

std::shared_ptr<const FileDescriptor>
ListedFolders::holding(const std::string& from, const std::string& to, std::size_t& folderLength)
{
    const std::lock_guard lock(m_mutex);
    for (const Listed& listed : m_listed) {
        if (listed.opened && directlyIn(listed.folder, from) && directlyIn(listed.folder, to)) {
            folderLength = listed.folder.size();
            // A shared copy is returned, so the descriptor stays open for the caller's move even
            // if remember replaces this slot meanwhile.
            return listed.opened;
        }
    }
    return nullptr;
}

} // namespace quarvel
