#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

namespace quarvel {

// How many line ends come before each 4 KiB block of a content, counted as
// the stream reads it (on whichever thread reads), so that a diff finds
// the line number of a change without reading the content again: only the
// part of one block in front of the change. At most kMaxBlocks blocks
// behind the last one read are kept; older ones are dropped.
class LineIndex
{
public:
    static constexpr std::int64_t kBlock = 4096;
    static constexpr std::size_t kMaxBlocks = 8192;

    // The content's bytes [offset, offset + length) were read; a stretch
    // read again is skipped, and one after a gap ends the index.
    void add(std::int64_t offset, const char* bytes, std::int64_t length);
    // The start of the block holding `offset` and the line ends in front
    // of it; false when that block is not known (not read yet, or dropped).
    bool lookup(std::int64_t offset, std::int64_t& blockStart, std::int64_t& newlines);
    // Blocks wholly in front of `offset` are not asked about again.
    void forgetBefore(std::int64_t offset);

private:
    std::mutex m_mutex;
    std::deque<std::int64_t> m_starts{0}; // line ends before each block from m_first on
    std::int64_t m_first = 0;
    std::int64_t m_counted = 0; // bytes counted
    std::int64_t m_total = 0;   // line ends among them
    bool m_broken = false;
};

} // namespace quarvel
