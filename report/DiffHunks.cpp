#include "report/DiffHunks.h"

#include "report/NewlineCount.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace quarvel {

namespace {

constexpr std::int64_t kReadBlock = 64 * 1024;
// Looking for a line end reads this much first, then twice as much each
// time up to kReadBlock: lines are short as a rule, and a change has
// thousands of neighbours.
constexpr std::int64_t kFirstLook = 256;
// A content is binary when a NUL byte is among its first 8 KiB, as git
// decides it.
constexpr std::int64_t kBinarySniff = 8192;

} // namespace

DiffHunks::DiffHunks(StreamSource& source, const DiffStyle& style, ByteSink& out)
    : m_source(source), m_style(style), m_out(out), m_buffer(kReadBlock)
{
}

void DiffHunks::sourceRead(std::int64_t offset, const char* bytes, std::int64_t length)
{
    if (offset < kBinarySniff) {
        const std::int64_t sniffed = std::min(length, kBinarySniff - offset);
        if (std::memchr(bytes, 0, static_cast<std::size_t>(sniffed)) != nullptr)
            m_binary = true;
    }
    m_index.add(offset, bytes, length);
}

void DiffHunks::replaced(std::int64_t start, std::int64_t end, std::string_view replacement)
{
    if (m_binary || m_failed)
        return;
    // A change in the block's last line, or right at its end (which is a
    // line start, or the end of a last line without a line end).
    if (m_blockOpen && start <= m_blockEnd) {
        extendBlock(start, end, replacement);
        return;
    }
    const std::int64_t lineStart = lineStartOf(start, m_hunkOpen ? m_covered : m_shown);
    if (m_blockOpen && lineStart == m_blockEnd) {
        extendBlock(start, end, replacement);
        return;
    }
    if (m_blockOpen)
        closeBlock();
    if (m_hunkOpen) {
        const std::int64_t coveredLines = m_hunkFirstLine - 1 + m_hunkOld;
        const std::int64_t gap = newlinesBefore(lineStart) - coveredLines;
        if (gap <= 2 * std::int64_t{m_style.context}) {
            addContext(m_covered, lineStart);
        } else {
            addContext(m_covered, afterLines(m_covered, m_style.context));
            emitHunk();
        }
    }
    if (!m_hunkOpen) {
        const std::int64_t from = linesBackFrom(lineStart, m_style.context, m_shown);
        openHunk(from, lineStart);
        addContext(from, lineStart);
    }
    m_blockOpen = true;
    m_blockEnd = lineStart;
    m_minusAt = m_plusAt = lineStart;
    m_minusLines.emplace(m_minus, '-', m_style);
    m_plusLines.emplace(m_plus, '+', m_style);
    extendBlock(start, end, replacement);
}

void DiffHunks::finished(std::int64_t size)
{
    (void)size;
    if (!m_binary && !m_failed) {
        if (m_blockOpen)
            closeBlock();
        if (m_hunkOpen) {
            addContext(m_covered, afterLines(m_covered, m_style.context));
            emitHunk();
        }
    }
    m_complete = !m_failed;
}

// The hunk starts at `from`, the context in front of the change's line
// at `lineStart` (line numbers are asked for in source order).
void DiffHunks::openHunk(std::int64_t from, std::int64_t lineStart)
{
    m_hunkOpen = true;
    m_hunkFirstLine = newlinesBefore(lineStart) + 1 - countBetween(from, lineStart);
    m_hunkOld = m_hunkNew = 0;
    m_covered = from;
}

void DiffHunks::addContext(std::int64_t from, std::int64_t to)
{
    DiffLines context(m_body, ' ', m_style);
    copy(context, from, to);
    context.close();
    m_hunkOld += context.lines();
    m_hunkNew += context.lines();
    m_covered = to;
}

// The old side shows the source with the replaced bytes marked; the new
// side the source with the replacement in their place. The block then
// reaches to the end of the change's line, or to the change's end when
// both sides stand at a line start there.
void DiffHunks::extendBlock(std::int64_t start, std::int64_t end, std::string_view replacement)
{
    copy(*m_minusLines, m_minusAt, start);
    copy(*m_minusLines, start, end, true);
    m_minusAt = std::max(m_minusAt, end);
    copy(*m_plusLines, m_plusAt, start);
    m_plusLines->add(replacement, true);
    m_plusAt = end;
    if (end < m_blockEnd)
        return;
    const bool bothAtLineStart =
        end > start && m_minusLines->atLineStart() && m_plusLines->atLineStart();
    m_blockEnd = bothAtLineStart ? end : lineEndFrom(end);
}

void DiffHunks::closeBlock()
{
    copy(*m_minusLines, m_minusAt, m_blockEnd);
    copy(*m_plusLines, m_plusAt, m_blockEnd);
    m_minusLines->close();
    m_plusLines->close();
    m_hunkOld += m_minusLines->lines();
    m_hunkNew += m_plusLines->lines();
    m_minus.writeTo(m_body);
    m_plus.writeTo(m_body);
    m_failed = m_failed || !m_minus.ok() || !m_plus.ok();
    m_minus.clear();
    m_plus.clear();
    m_minusLines.reset();
    m_plusLines.reset();
    m_blockOpen = false;
    m_covered = m_blockEnd;
}

// "@@ -start,count +start,count @@" as git writes it: a count of one is
// left out, and an empty side starts at the line before it.
void DiffHunks::emitHunk()
{
    const auto side = [](char sign, std::int64_t first, std::int64_t count) {
        std::string text(1, sign);
        text += std::to_string(count == 0 ? first - 1 : first);
        if (count != 1)
            text += "," + std::to_string(count);
        return text;
    };
    std::string header = m_style.colour ? "\x1b[36m@@ " : "@@ ";
    header += side('-', m_hunkFirstLine, m_hunkOld) + " " +
              side('+', m_hunkFirstLine + m_shift, m_hunkNew) + " @@";
    header += m_style.colour ? "\x1b[m\n" : "\n";
    m_out.write(header);
    m_body.writeTo(m_out);
    m_failed = m_failed || !m_body.ok();
    m_body.clear();
    m_shift += m_hunkNew - m_hunkOld;
    m_shown = m_covered;
    m_hunkOpen = false;
}

std::int64_t DiffHunks::readAt(std::int64_t offset, std::int64_t size)
{
    std::int64_t got = 0;
    if (const Status status = m_source.readAt(offset, m_buffer.data(), size, got); !status) {
        m_failed = true;
        return 0;
    }
    return got;
}

void DiffHunks::copy(DiffLines& lines, std::int64_t from, std::int64_t to, bool changed)
{
    while (from < to) {
        const std::int64_t got = readAt(from, std::min(to - from, kReadBlock));
        if (got <= 0)
            return;
        lines.add({m_buffer.data(), static_cast<std::size_t>(got)}, changed);
        from += got;
    }
}

// The start of the line holding `offset`, looking back no further than
// `floor` (a line start).
std::int64_t DiffHunks::lineStartOf(std::int64_t offset, std::int64_t floor)
{
    std::int64_t end = offset;
    std::int64_t look = kFirstLook;
    while (end > floor) {
        const std::int64_t from = std::max(floor, end - look);
        look = std::min(look * 2, kReadBlock);
        const std::int64_t got = readAt(from, end - from);
        if (got < end - from)
            return floor;
        const void* newline = ::memrchr(m_buffer.data(), '\n', static_cast<std::size_t>(got));
        if (newline != nullptr)
            return from + (static_cast<const char*>(newline) - m_buffer.data()) + 1;
        end = from;
    }
    return floor;
}

// The offset after the first line end at or after `offset`, or the
// source's end.
std::int64_t DiffHunks::lineEndFrom(std::int64_t offset)
{
    return afterLines(offset, 1);
}

std::int64_t DiffHunks::afterLines(std::int64_t offset, int count)
{
    std::int64_t look = kFirstLook;
    while (count > 0) {
        const std::int64_t got = readAt(offset, look);
        look = std::min(look * 2, kReadBlock);
        if (got <= 0)
            return offset;
        const char* at = m_buffer.data();
        const char* const end = at + got;
        while (count > 0) {
            const void* newline = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
            if (newline == nullptr)
                break;
            at = static_cast<const char*>(newline) + 1;
            --count;
        }
        offset += count == 0 ? at - m_buffer.data() : got;
    }
    return offset;
}

// The start of the line `count` lines in front of the one starting at
// `lineStart`, no further back than `floor`.
std::int64_t DiffHunks::linesBackFrom(std::int64_t lineStart, int count, std::int64_t floor)
{
    std::int64_t at = lineStart;
    for (int line = 0; line < count && at > floor; ++line)
        at = lineStartOf(at - 1, floor);
    return at;
}

// Line ends in front of `offset`: from the index, or counted from the last
// offset asked about (asked in order).
std::int64_t DiffHunks::newlinesBefore(std::int64_t offset)
{
    std::int64_t blockStart = 0;
    std::int64_t newlines = 0;
    if (offset >= m_anchor && m_index.lookup(offset, blockStart, newlines) &&
        blockStart >= m_anchor) {
        newlines += countBetween(blockStart, offset);
    } else {
        newlines = m_anchorLines + countBetween(m_anchor, offset);
    }
    m_anchor = offset;
    m_anchorLines = newlines;
    m_index.forgetBefore(offset);
    return newlines;
}

std::int64_t DiffHunks::countBetween(std::int64_t from, std::int64_t to)
{
    std::int64_t count = 0;
    while (from < to) {
        const std::int64_t got = readAt(from, std::min(to - from, kReadBlock));
        if (got <= 0)
            break;
        count += countNewlines(m_buffer.data(), got);
        from += got;
    }
    return count;
}

} // namespace quarvel
