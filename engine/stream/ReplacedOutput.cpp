/*
 * Gathers the result of a replaced stream and writes it to a StreamOutput. In Copies mode every
 * byte is appended to one text, which is written once it reaches kFlushAt. In Refers mode views of
 * window bytes and replacements go into a piece table, which is written when it holds kMaxPieces.
 * m_copied is the source offset the result has reached. carry brings the unchanged bytes up to a
 * limit, and beginReplacement and endReplacement bracket each match, reporting it to
 * ContentChanges if one is watching.
 */
#include "engine/stream/ReplacedOutput.h"

#include <algorithm>

namespace quarvel {

ReplacedOutput::ReplacedOutput(StreamOutput& output, Gathering gathering, Storage& storage,
                               std::function<void()> beforeUse)
    : m_output(output), m_gathering(gathering), m_storage(storage),
      m_beforeUse(std::move(beforeUse))
{
    // The storage is reused from the previous stream.
    m_storage.pieces.clear();
    m_storage.text.clear();
}

bool ReplacedOutput::start(const StreamRules& rules)
{
    // Without a prepend nothing opens here, so the output opens at the first match, or never.
    if (!rules.prepend)
        return true;
    if (m_changes != nullptr)
        m_changes->replaced(0, 0, rules.replacement);
    return open() && add(rules.replacement);
}

bool ReplacedOutput::beginReplacement(std::int64_t start, SourceWindow window)
{
    if (!(m_open || open()) || !carry(start, window))
        return false;
    m_replacing = start;
    // In Copies mode the replacement's bytes begin at this offset of the gathered text, and
    // endReplacement reports them from there.
    m_replacementFrom = m_storage.text.size();
    m_replacement = {};
    return true;
}

bool ReplacedOutput::endReplacement(std::int64_t end)
{
    if (m_changes != nullptr) {
        const std::string_view replacement =
            m_gathering == Gathering::Copies
                ? std::string_view(m_storage.text).substr(m_replacementFrom)
                : m_replacement;
        m_changes->replaced(m_replacing, end, replacement);
    }
    m_replacing = -1;
    m_copied = end;
    ++m_outcome.changes;
    // Refers mode flushes only when its piece table is full, in add().
    return m_gathering == Gathering::Refers || m_storage.text.size() < kFlushAt || flush();
}

bool ReplacedOutput::carry(std::int64_t limit, SourceWindow window)
{
    if (m_copied >= limit)
        return true;
    // Bytes in front of the window are no longer held. Pending output is written first to keep the
    // order, then those bytes are copied from the source. For example, with m_copied 0, base 4096
    // and limit 5000, bytes 0 to 4096 are copied and 904 come from the window.
    if (m_copied < window.base) {
        if (!flush())
            return false;
        awaitTurn();
        const std::int64_t length = std::min(limit, window.base) - m_copied;
        if (const Status copied = m_output.copySource(m_copied, length); !copied)
            return fail(copied, true);
        m_copied += length;
    }
    if (m_copied < limit) {
        if (!add({window.bytes + (m_copied - window.base),
                  static_cast<std::size_t>(limit - m_copied)}))
            return false;
        m_copied = limit;
    }
    return true;
}

bool ReplacedOutput::add(std::string_view piece)
{
    if (m_gathering == Gathering::Copies) {
        m_storage.text.append(piece);
        return true;
    }
    // While a replacement is open, its piece is kept for endReplacement to report.
    if (m_replacing >= 0)
        m_replacement = piece;
    // An empty piece takes no slot in the table.
    if (piece.empty())
        return true;
    std::vector<std::string_view>& pieces = m_storage.pieces;
    if (pieces.size() == kMaxPieces && !flush())
        return false;
    pieces.push_back(piece);
    return true;
}

bool ReplacedOutput::flush()
{
    std::vector<std::string_view>& pieces = m_storage.pieces;
    std::string& text = m_storage.text;
    if (pieces.empty() && text.empty())
        return true;
    awaitTurn();
    const std::string_view copied(text);
    const Status written = pieces.empty() ? m_output.write({&copied, 1}) : m_output.write(pieces);
    // Cleared even when the write failed, because the failure ends the stream.
    pieces.clear();
    text.clear();
    return written || fail(written, true);
}

bool ReplacedOutput::finish(const StreamRules& rules, std::int64_t end, SourceWindow window)
{
    // With no change and no added text, the output is never opened.
    if (m_outcome.changes == 0 && !rules.prepend && !rules.append)
        return true;
    if (!m_open && !open())
        return false;
    if (!carry(end, window))
        return false;
    if (rules.append && m_changes != nullptr)
        m_changes->replaced(end, end, rules.replacement);
    if ((rules.append && !add(rules.replacement)) || !flush())
        return false;
    // Text put in front or behind counts as one change on its own.
    if (m_outcome.changes == 0)
        m_outcome.changes = 1;
    if (m_changes != nullptr)
        m_changes->finished(end);
    return true;
}

bool ReplacedOutput::fail(Status status, bool outputSide)
{
    m_outcome.status = status;
    m_outcome.outputFailed = outputSide;
    return false;
}

bool ReplacedOutput::open()
{
    awaitTurn();
    m_open = true;
    const Status opened = m_output.open();
    return opened || fail(opened, true);
}

} // namespace quarvel
