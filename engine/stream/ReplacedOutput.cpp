#include "engine/stream/ReplacedOutput.h"

#include <algorithm>

namespace quarvel {

ReplacedOutput::ReplacedOutput(StreamOutput& output, Gathering gathering, Storage& storage,
                               std::function<void()> beforeUse)
    : m_output(output), m_gathering(gathering), m_storage(storage),
      m_beforeUse(std::move(beforeUse))
{
    m_storage.pieces.clear();
    m_storage.text.clear();
}

bool ReplacedOutput::start(const StreamRules& rules)
{
    return !rules.prepend || (open() && add(rules.replacement));
}

bool ReplacedOutput::beginReplacement(std::int64_t start, SourceWindow window)
{
    return (m_open || open()) && carry(start, window);
}

bool ReplacedOutput::endReplacement(std::int64_t end)
{
    m_copied = end;
    ++m_outcome.changes;
    return m_gathering == Gathering::Refers || m_storage.text.size() < kFlushAt || flush();
}

bool ReplacedOutput::carry(std::int64_t limit, SourceWindow window)
{
    if (m_copied >= limit)
        return true;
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
    pieces.clear();
    text.clear();
    return written || fail(written, true);
}

bool ReplacedOutput::finish(const StreamRules& rules, std::int64_t end, SourceWindow window)
{
    if (m_outcome.changes == 0 && !rules.prepend && !rules.append)
        return true;
    if (!m_open && !open())
        return false;
    if (!carry(end, window) || (rules.append && !add(rules.replacement)) || !flush())
        return false;
    if (m_outcome.changes == 0)
        m_outcome.changes = 1;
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
