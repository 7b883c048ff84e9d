#pragma once

#include "engine/ContentChanges.h"
#include "report/DiffLines.h"
#include "report/LineIndex.h"
#include "report/SpillBuffer.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quarvel {

// The hunks of a unified diff of one file's content, made from the changes
// the replace reports as it goes: no diff of whole files. Each change
// touches the lines from the start of its first to the end of its last
// (and of the line after it when the change ate a line end); touched lines
// that meet form one block, shown as its old lines then its new ones;
// blocks closer than twice the context share a hunk. Memory stays bounded
// whatever the content: the unchanged lines are read again from the source
// by offset, and a hunk's text waits in spill buffers until its header can
// be written.
class DiffHunks : public ContentChanges
{
public:
    DiffHunks(StreamSource& source, const DiffStyle& style, ByteSink& out);

    void sourceRead(std::int64_t offset, const char* bytes, std::int64_t length) override;
    void replaced(std::int64_t start, std::int64_t end, std::string_view replacement) override;
    void finished(std::int64_t size) override;

    // Every hunk is out (the stream reached its end).
    bool complete() const { return m_complete; }
    // A NUL byte is among the first 8 KiB: no hunks are made.
    bool binary() const { return m_binary; }
    // The source could not be read again, or a spill buffer written.
    bool failed() const { return m_failed; }

private:
    // Reading the source again.
    std::int64_t lineStartOf(std::int64_t offset, std::int64_t floor);
    std::int64_t lineEndFrom(std::int64_t offset);
    std::int64_t afterLines(std::int64_t offset, int count);
    std::int64_t linesBackFrom(std::int64_t lineStart, int count, std::int64_t floor);
    std::int64_t newlinesBefore(std::int64_t offset);
    std::int64_t countBetween(std::int64_t from, std::int64_t to);
    void copy(DiffLines& lines, std::int64_t from, std::int64_t to, bool changed = false);
    std::int64_t readAt(std::int64_t offset, std::int64_t size);

    void openHunk(std::int64_t from, std::int64_t lineStart);
    void addContext(std::int64_t from, std::int64_t to);
    void extendBlock(std::int64_t start, std::int64_t end, std::string_view replacement);
    void closeBlock();
    void emitHunk();

    StreamSource& m_source;
    const DiffStyle m_style;
    ByteSink& m_out;
    LineIndex m_index;
    std::vector<char> m_buffer;
    std::int64_t m_anchor = 0; // a known offset and the line ends in front of it
    std::int64_t m_anchorLines = 0;

    SpillBuffer m_body;  // the open hunk's lines
    SpillBuffer m_minus; // the open block's old lines
    SpillBuffer m_plus;  // its new lines
    std::optional<DiffLines> m_minusLines;
    std::optional<DiffLines> m_plusLines;

    bool m_hunkOpen = false;
    std::int64_t m_hunkFirstLine = 0; // 1-based
    std::int64_t m_hunkOld = 0;
    std::int64_t m_hunkNew = 0;
    std::int64_t m_shift = 0;   // new lines minus old lines in the hunks before
    std::int64_t m_covered = 0; // the open hunk shows the source up to here
    std::int64_t m_shown = 0;   // the hunks out show the source up to here

    bool m_blockOpen = false;
    std::int64_t m_blockEnd = 0;
    std::int64_t m_minusAt = 0; // the old lines are shown up to here
    std::int64_t m_plusAt = 0;  // the new lines take the source from here on

    std::atomic<bool> m_binary = false;
    bool m_complete = false;
    bool m_failed = false;
};

} // namespace quarvel
