/*
 * Records the running count of line ends at each 4 KiB boundary as content is read. One mutex
 * guards all state, so add on a reading thread and lookup and forgetBefore on others may
 * interleave. add counts only bytes past m_counted and pushes the total at each boundary. lookup
 * returns a recorded boundary, and forgetBefore together with the kMaxBlocks cap drops the oldest
 * ones.
 */
#include "report/LineIndex.h"

#include "report/NewlineCount.h"

#include <algorithm>

namespace quarvel {

void LineIndex::add(std::int64_t offset, const char* bytes, std::int64_t length)
{
    const std::lock_guard lock(m_mutex);
    // A stretch that was read entirely before is ignored; a gap marks the index broken for good,
    // and every lookup then fails.
    if (m_broken || offset + length <= m_counted)
        return;
    if (offset > m_counted) {
        m_broken = true;
        return;
    }
    // Skips the overlap: with 5000 bytes counted, adding offset 4096 with length 2000 starts at
    // 904 and counts only 1096 new bytes.
    std::int64_t at = m_counted - offset;
    while (at < length) {
        const std::int64_t blockEnd = (m_counted / kBlock + 1) * kBlock;
        // Chunks stop at the next block boundary, so the total can be pushed exactly there; with
        // 5000 counted the boundary is 8192.
        const std::int64_t take = std::min(length - at, blockEnd - m_counted);
        m_total += countNewlines(bytes + at, take);
        m_counted += take;
        at += take;
        if (m_counted == blockEnd) {
            m_starts.push_back(m_total);
            if (m_starts.size() > kMaxBlocks) {
                m_starts.pop_front();
                ++m_first;
            }
        }
    }
}

bool LineIndex::lookup(std::int64_t offset, std::int64_t& blockStart, std::int64_t& newlines)
{
    const std::lock_guard lock(m_mutex);
    const std::int64_t block = offset / kBlock;
    if (m_broken || offset > m_counted || block < m_first ||
        block - m_first >= static_cast<std::int64_t>(m_starts.size()))
        return false;
    blockStart = block * kBlock;
    // Entry i holds the line ends before block m_first + i.
    newlines = m_starts[static_cast<std::size_t>(block - m_first)];
    return true;
}

void LineIndex::forgetBefore(std::int64_t offset)
{
    const std::lock_guard lock(m_mutex);
    // At least one entry is kept, so the newest boundary can still be looked up.
    while (m_starts.size() > 1 && (m_first + 1) * kBlock <= offset) {
        m_starts.pop_front();
        ++m_first;
    }
}

} // namespace quarvel
