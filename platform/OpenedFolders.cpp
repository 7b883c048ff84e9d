/*
 * A map from path to descriptor answers lookups, and a ring of paths records the order they were
 * kept in. keep evicts the map entry whose path occupies the slot about to be reused.
 */
#include "platform/OpenedFolders.h"

namespace quarvel {

std::shared_ptr<const FileDescriptor> OpenedFolders::find(std::string_view path) const
{
    const auto it = m_byPath.find(path);
    return it == m_byPath.end() ? nullptr : it->second;
}

void OpenedFolders::keep(std::string_view path, std::shared_ptr<const FileDescriptor> opened)
{
    // Keeping a known path again swaps its descriptor without moving it in the order, so it is
    // still evicted at its old turn.
    if (const auto it = m_byPath.find(path); it != m_byPath.end()) {
        it->second = std::move(opened);
        return;
    }
    std::string& slot = m_order[m_next];
    if (!slot.empty())
        m_byPath.erase(slot);
    slot.assign(path);
    m_byPath.emplace(slot, std::move(opened));
    m_next = (m_next + 1) % kKept;
}

void OpenedFolders::clear()
{
    m_byPath.clear();
    m_order.fill(std::string());
    m_next = 0;
}

} // namespace quarvel
