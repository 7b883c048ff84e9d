#include "engine/stream/LiteralStreamReplacer.h"

#include "engine/match/OccurrenceScanner.h"
#include "engine/stream/ReadAhead.h"
#include "engine/stream/ReplacedOutput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>

namespace quarvel {

// One stream through a LiteralStreamReplacer's window.
//
// The window holds the source's bytes [m_base, m_base + m_length). Every
// start before m_pos has been decided; the result up to m_copied has gone to
// the output (or, while the output is not open, is still the source's
// prefix). The window always keeps the byte in front of m_pos, which the
// word-start test reads. A match that runs past a full window is followed
// over the next windows with its progress alone, its start kept as an
// offset; when it fails, the source is read again from its second byte.
//
// On a source longer than one chunk the next chunk is read ahead, on the
// replacer's reading thread, into the spare storage while the window is
// scanned; the next window is then the bytes kept from this one, copied in
// front of it. The source and the output are never used at the same time:
// every use of the output waits for the read under way first. The result's
// pieces refer to the window, which stays as it is until they are written.
class LiteralStreamPass
{
public:
    LiteralStreamPass(LiteralStreamReplacer& replacer, StreamSource& source,
                      const StreamRules& rules, StreamOutput& output)
        : m_replacer(replacer), m_source(source), m_rules(rules),
          m_output(output, ReplacedOutput::Gathering::Refers, replacer.m_gathered,
                   [this] { settleReadAhead(); }),
          m_search(reinterpret_cast<const unsigned char*>(rules.search.data())),
          m_searchLength(static_cast<std::int64_t>(rules.search.size())),
          m_storage(replacer.alignedWindow()), m_window(m_storage),
          m_capacity(replacer.m_chunk + m_searchLength + 1), m_reserve(alignUp(m_searchLength + 1)),
          m_spans(nullptr, 0, m_search, m_searchLength, rules.options)
    {
    }
    ~LiteralStreamPass() { settleReadAhead(); }
    LiteralStreamPass(const LiteralStreamPass&) = delete;
    LiteralStreamPass& operator=(const LiteralStreamPass&) = delete;

    StreamOutcome run();
    void watch(ContentChanges* changes) { m_output.watch(changes); }

private:
    enum class Scan
    {
        Exhausted, // every start the window can decide is decided
        Pending,   // the start at m_pos needs bytes behind the window
        Failed,
    };

    bool atEnd() const { return m_end >= 0 && m_base + m_length == m_end; }
    std::int64_t windowEnd() const { return m_base + m_length; }
    // Where the window must start for the next scan: at the byte in front
    // of m_pos.
    std::int64_t keepFrom() const { return m_pos > 0 ? m_pos - 1 : 0; }
    const unsigned char* bytesAt(std::int64_t offset) const
    {
        return reinterpret_cast<const unsigned char*>(m_window + (offset - m_base));
    }
    SourceWindow window() const { return {m_window, m_base}; }

    static std::int64_t alignUp(std::int64_t n)
    {
        constexpr std::int64_t align = LiteralStreamReplacer::kWindowAlign;
        return (n + align - 1) / align * align;
    }

    Scan scanWindow();
    bool load(std::int64_t from);
    bool fill();
    void startReadAhead();
    void settleReadAhead();
    bool takeReadAhead(std::int64_t from);
    bool decideLongMatch();
    bool emit(std::int64_t start, std::int64_t span);
    bool fail(Status status) { return m_output.fail(status, false); }

    LiteralStreamReplacer& m_replacer;
    StreamSource& m_source;
    const StreamRules& m_rules;
    ReplacedOutput m_output;
    const unsigned char* m_search;
    const std::int64_t m_searchLength;
    char* m_storage; // aligned to kWindowAlign, with that much room to spare
    char* m_window;  // where the window's first byte is: see Load
    const std::int64_t m_capacity;
    // Room in front of a chunk read ahead for the bytes a window keeps.
    const std::int64_t m_reserve;
    char* m_spare = nullptr;           // the other storage, once a read ahead needed it
    std::optional<SourceRead> m_ahead; // a read ahead that has ended
    // The matcher's CR/LF rules, for matches followed across windows.
    const OccurrenceMatcher m_spans;

    std::int64_t m_base = 0;
    std::int64_t m_length = 0;
    std::int64_t m_end = -1; // the source's length, once a read has met it
    std::int64_t m_pos = 0;
};

StreamOutcome LiteralStreamPass::run()
{
    // The first chunk is read before anything goes to the output, even the
    // text put in front: a source may refuse its content at its first read.
    if (!load(0) || !m_output.start(m_rules))
        return m_output.outcome();
    for (;;) {
        const Scan scan = scanWindow();
        if (scan == Scan::Failed)
            return m_output.outcome();
        if (scan == Scan::Exhausted && atEnd())
            break;
        // A window that is full from the byte in front of the start on can
        // not take more: the match goes on over the following windows.
        if (scan == Scan::Pending && m_base == keepFrom() && m_length == m_capacity &&
            !decideLongMatch())
            return m_output.outcome();
        if (!load(keepFrom()))
            return m_output.outcome();
    }
    m_output.finish(m_rules, m_end, window());
    return m_output.outcome();
}

LiteralStreamPass::Scan LiteralStreamPass::scanWindow()
{
    if (m_searchLength == 0) {
        m_pos = windowEnd(); // an empty search text never matches
        return Scan::Exhausted;
    }
    OccurrenceScanner scanner(bytesAt(m_base), m_length, m_search, m_searchLength, m_rules.options,
                              atEnd());
    std::int64_t from = m_pos - m_base;
    for (;;) {
        std::int64_t span = 0;
        const std::int64_t start = scanner.next(from, span);
        if (start < 0) {
            m_pos = std::max(m_pos, m_base + scanner.last() + 1);
            return Scan::Exhausted;
        }
        if (span == OccurrenceMatcher::kUndecided) {
            m_pos = m_base + start;
            return Scan::Pending;
        }
        if (!emit(m_base + start, span))
            return Scan::Failed;
        from = start + span;
        m_pos = m_base + from;
    }
}

// Moves the window to start at `from`, keeping what it holds of the bytes
// from there on, and fills it. Bytes that leave it and are decided go to an
// open output first.
bool LiteralStreamPass::load(std::int64_t from)
{
    if (m_output.isOpen() &&
        (!m_output.carry(std::min(m_pos, from), window()) || !m_output.flush()))
        return false;
    settleReadAhead();
    if (takeReadAhead(from)) {
        if (Status read = m_ahead->status; !read)
            return fail(read);
    } else {
        std::int64_t kept = 0;
        const char* keptBytes = nullptr;
        if (from >= m_base && from < windowEnd()) {
            kept = windowEnd() - from;
            keptBytes = m_window + (from - m_base);
        }
        // The kept bytes go where the next read lands on an aligned address:
        // the kernel copies file pages far faster into an aligned buffer.
        constexpr std::int64_t align = LiteralStreamReplacer::kWindowAlign;
        m_window = m_storage + (align - kept % align) % align;
        if (kept > 0 && keptBytes != m_window)
            std::memmove(m_window, keptBytes, static_cast<std::size_t>(kept));
        m_base = from;
        m_length = kept;
        if (!atEnd() && !fill())
            return false;
    }
    m_ahead.reset();
    startReadAhead();
    return true;
}

// Reads up to one chunk more, as far as the window has room.
bool LiteralStreamPass::fill()
{
    SourceRead read;
    read.offset = windowEnd();
    read.into = m_window + m_length;
    read.size = std::min(m_replacer.m_chunk, m_capacity - m_length);
    readWhole(m_source, read);
    m_length += read.got;
    if (read.end)
        m_end = windowEnd();
    return read.status || fail(read.status);
}

// Starts reading the chunk behind a window that did not reach the end.
void LiteralStreamPass::startReadAhead()
{
    if (atEnd() || !m_replacer.m_readsAhead)
        return;
    if (m_spare == nullptr && (m_spare = m_replacer.spareWindow()) == nullptr)
        return;
    SourceRead read;
    read.offset = windowEnd();
    read.into = m_spare + m_reserve;
    read.size = m_replacer.m_chunk;
    m_replacer.m_readAhead->start(m_source, read);
}

void LiteralStreamPass::settleReadAhead()
{
    if (m_replacer.m_readAhead && m_replacer.m_readAhead->pending())
        m_ahead = m_replacer.m_readAhead->wait();
}

// Takes the chunk read ahead as the next window when it lies right behind
// this one and what the window keeps fits in front of it; otherwise the
// window is loaded by reading, as without a read ahead.
bool LiteralStreamPass::takeReadAhead(std::int64_t from)
{
    const std::int64_t kept = windowEnd() - from;
    if (!m_ahead || m_ahead->offset != windowEnd() || from < m_base || kept < 0 ||
        kept > m_capacity - m_replacer.m_chunk)
        return false;
    char* window = m_ahead->into - kept;
    if (kept > 0)
        std::memcpy(window, m_window + (from - m_base), static_cast<std::size_t>(kept));
    std::swap(m_storage, m_spare);
    m_window = window;
    m_base = from;
    m_length = kept + m_ahead->got;
    if (m_ahead->end)
        m_end = windowEnd();
    return true;
}

// The start at m_pos, whose match runs past a full window, is followed over
// as many windows as its CR/LF run takes; then decided.
bool LiteralStreamPass::decideLongMatch()
{
    const std::int64_t start = m_pos;
    SpanProgress progress;
    std::int64_t span = OccurrenceMatcher::kUndecided;
    for (;;) {
        const std::int64_t next = start + progress.spanned;
        span = m_spans.continueSpan(progress, bytesAt(next), windowEnd() - next, atEnd());
        if (span != OccurrenceMatcher::kUndecided)
            break;
        if (!load(start + progress.spanned))
            return false;
    }
    if (span > 0 && m_rules.options.wholeWord) {
        const std::int64_t end = start + span;
        // The byte behind the span: keep the last byte of it, read on.
        while (end == windowEnd() && !atEnd()) {
            if (!load(end - 1))
                return false;
        }
        if (end < windowEnd() && !isWordEnd(*bytesAt(end)))
            span = 0;
    }
    if (span <= 0) {
        m_pos = start + 1;
        return true;
    }
    m_pos = start + span;
    return emit(start, span);
}

bool LiteralStreamPass::emit(std::int64_t start, std::int64_t span)
{
    return m_output.beginReplacement(start, window()) && m_output.add(m_rules.replacement) &&
           m_output.endReplacement(start + span);
}

LiteralStreamReplacer::LiteralStreamReplacer(std::int64_t chunk, std::int64_t readAheadFrom)
    : m_chunk(std::max<std::int64_t>(chunk, 1)), m_readsAhead(m_chunk >= readAheadFrom)
{
}

LiteralStreamReplacer::~LiteralStreamReplacer() = default;

char* LiteralStreamReplacer::spareWindow()
{
    if (!m_spare) {
        m_spare.reset(
            new (std::nothrow) char[static_cast<std::size_t>(m_windowSize + 2 * kWindowAlign)]);
        if (!m_spare)
            return nullptr;
        m_readAhead = std::make_unique<ReadAhead>();
    }
    return aligned(m_spare.get());
}

bool LiteralStreamReplacer::reserve(std::int64_t window)
{
    if (m_gathered.pieces.capacity() < kMaxPieces)
        m_gathered.pieces.reserve(kMaxPieces);
    if (window <= m_windowSize)
        return true;
    m_spare.reset(); // sized for the old window
    // Room to align the start and to shift the window by up to one step.
    const auto storage = static_cast<std::size_t>(window + 2 * kWindowAlign);
    m_window.reset(new (std::nothrow) char[storage]);
    m_windowSize = m_window ? window : 0;
    return m_window != nullptr;
}

char* LiteralStreamReplacer::aligned(char* storage)
{
    const auto address = reinterpret_cast<std::uintptr_t>(storage);
    const auto misaligned = static_cast<std::int64_t>(address % kWindowAlign);
    return storage + (misaligned == 0 ? 0 : kWindowAlign - misaligned);
}

char* LiteralStreamReplacer::alignedWindow() const
{
    return aligned(m_window.get());
}

StreamOutcome LiteralStreamReplacer::run(StreamSource& source, const StreamRules& rules,
                                         StreamOutput& output, ContentChanges* changes)
{
    if (!reserve(m_chunk + static_cast<std::int64_t>(rules.search.size()) + 1))
        return {0, Status::error(ENOMEM), false};
    LiteralStreamPass pass(*this, source, rules, output);
    pass.watch(changes);
    return pass.run();
}

std::int64_t LiteralStreamReplacer::heldBytes() const
{
    const std::int64_t storage = m_windowSize > 0 ? m_windowSize + 2 * kWindowAlign : 0;
    return (m_spare ? 2 : 1) * storage +
           static_cast<std::int64_t>(m_gathered.pieces.capacity() * sizeof(std::string_view));
}

} // namespace quarvel
