#include "engine/stream/RegexStreamReplacer.h"

#include "engine/stream/ReplacedOutput.h"

#include <algorithm>
#include <cstring>

namespace quarvel {

namespace {

bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The length of `window` without a UTF-8 sequence cut short at its end
// (PCRE2 would take it for an invalid one, not for the start of a match).
std::int64_t completeLength(const char* window, std::int64_t length)
{
    for (std::int64_t back = 1; back <= 4 && back <= length; ++back) {
        const auto byte = static_cast<unsigned char>(window[length - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const std::int64_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return needed > back ? length - back : length;
    }
    return length;
}

} // namespace

// One stream through a RegexStreamReplacer's window.
//
// The window holds the source's bytes [m_base, m_base + m_length). Every
// start before m_pos is decided; the result is gathered by copying (the
// matcher writes each replacement into the gathered text). When the window
// moves on, it keeps the bytes in front of m_pos that a look-behind may read.
class RegexStreamPass
{
public:
    RegexStreamPass(RegexStreamReplacer& replacer, StreamSource& source, RegexMatcher& matcher,
                    const StreamRules& rules, StreamOutput& output)
        : m_replacer(replacer), m_source(source), m_matcher(matcher), m_rules(rules),
          m_output(output, ReplacedOutput::Gathering::Copies, replacer.m_gathered),
          m_window(replacer.m_window)
    {
    }

    StreamOutcome run();
    void watch(ContentChanges* changes) { m_output.watch(changes); }

private:
    std::int64_t windowEnd() const { return m_base + m_length; }
    // The window's bytes a search may look at: all at the source's end;
    // before it, in UTF-8, not a character whose last bytes are still unread.
    std::int64_t searchable() const
    {
        return m_atEnd || !m_matcher.unicode() ? m_length
                                               : completeLength(m_window.data(), m_length);
    }
    SourceWindow window() const { return {m_window.data(), m_base}; }
    bool step();
    bool emit();
    bool nextCharacter();
    bool moveOn(std::int64_t keepFrom);
    bool fill();
    bool fail(Status status) { return m_output.fail(status, false); }

    RegexStreamReplacer& m_replacer;
    StreamSource& m_source;
    RegexMatcher& m_matcher;
    const StreamRules& m_rules;
    ReplacedOutput m_output;
    std::string& m_window;

    std::int64_t m_base = 0;
    std::int64_t m_length = 0;
    bool m_atEnd = false; // the window reaches the source's end
    std::int64_t m_pos = 0;
    std::int64_t m_noEmptyAt = -1; // an empty match just ended here: no second one
    bool m_done = false;
};

StreamOutcome RegexStreamPass::run()
{
    // The first chunk is read before anything goes to the output, even the
    // text put in front: a source may refuse its content at its first read.
    if (!fill() || !m_output.start(m_rules))
        return m_output.outcome();
    while (!m_done) {
        if (!step())
            return m_output.outcome();
    }
    m_output.finish(m_rules, windowEnd(), window());
    return m_output.outcome();
}

// One search from m_pos, or one move of the window.
bool RegexStreamPass::step()
{
    const std::int64_t length = searchable();
    if (!m_atEnd && m_pos >= m_base + length)
        return moveOn(m_pos);
    if (m_pos > windowEnd()) {
        m_done = true;
        return true;
    }
    const RegexFind found = m_matcher.find(m_window.data(), length, m_pos - m_base, !m_atEnd,
                                           m_base > 0, m_pos == m_noEmptyAt);
    switch (found) {
    case RegexFind::Match:
        return emit();
    case RegexFind::Partial: {
        const std::int64_t start = m_base + m_matcher.span().start;
        if (windowEnd() - start >= m_replacer.m_maxMatch)
            return fail(Status::error(Status::kRegexTooLong));
        if (start != m_pos)
            m_noEmptyAt = -1;
        m_pos = start;
        return moveOn(start);
    }
    case RegexFind::None:
        if (m_pos == m_noEmptyAt)
            return nextCharacter();
        m_pos = m_base + length;
        m_done = m_atEnd;
        return true;
    case RegexFind::Failed:
        break;
    }
    return fail(m_matcher.failure());
}

bool RegexStreamPass::emit()
{
    const RegexSpan span = m_matcher.span();
    if (!m_output.beginReplacement(m_base + span.start, window()))
        return false;
    m_matcher.appendReplacement(m_window.data(), m_output.text());
    m_pos = m_base + span.end;
    m_noEmptyAt = span.start == span.end ? m_pos : -1;
    return m_output.endReplacement(m_pos);
}

// After an empty match that no other match at the same place follows: the
// search goes on at the next character.
bool RegexStreamPass::nextCharacter()
{
    m_noEmptyAt = -1;
    ++m_pos;
    if (m_matcher.unicode()) {
        while (m_pos < windowEnd() && isContinuation(m_window[m_pos - m_base]))
            ++m_pos;
    }
    return true;
}

// Lets go of the window's bytes in front of `keepFrom` (but those a
// look-behind reads) and reads more behind it.
bool RegexStreamPass::moveOn(std::int64_t keepFrom)
{
    if (m_output.isOpen() && (!m_output.carry(keepFrom, window()) || !m_output.flush()))
        return false;
    const std::int64_t from = std::max(m_base, keepFrom - m_matcher.lookBehindBytes());
    const std::int64_t dropped = std::min(from - m_base, m_length);
    if (dropped > 0) {
        std::memmove(m_window.data(), m_window.data() + dropped,
                     static_cast<std::size_t>(m_length - dropped));
        m_base += dropped;
        m_length -= dropped;
    }
    return fill();
}

// Reads up to one chunk more behind the window.
bool RegexStreamPass::fill()
{
    const std::int64_t wanted = m_length + m_replacer.m_chunk;
    if (static_cast<std::int64_t>(m_window.size()) < wanted)
        m_window.resize(static_cast<std::size_t>(wanted));
    std::int64_t room = m_replacer.m_chunk;
    while (room > 0) {
        std::int64_t got = 0;
        const Status read = m_source.readAt(windowEnd(), m_window.data() + m_length, room, got);
        if (!read)
            return fail(read);
        if (got == 0) {
            m_atEnd = true;
            break;
        }
        m_length += got;
        room -= got;
        if (room > 0 && m_source.shortReadEnds()) {
            m_atEnd = true;
            break;
        }
    }
    return true;
}

RegexStreamReplacer::RegexStreamReplacer(std::int64_t chunk, std::int64_t maxMatch)
    : m_chunk(std::max<std::int64_t>(chunk, 1)), m_maxMatch(maxMatch)
{
}

StreamOutcome RegexStreamReplacer::run(StreamSource& source, RegexMatcher& matcher,
                                       const StreamRules& rules, StreamOutput& output,
                                       ContentChanges* changes)
{
    RegexStreamPass pass(*this, source, matcher, rules, output);
    pass.watch(changes);
    return pass.run();
}

} // namespace quarvel
