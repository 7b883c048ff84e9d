#include "engine/stream/ChainedChanges.h"

#include <algorithm>
#include <limits>

namespace quarvel {

// One rule's reports: its changes, and (for the first) the source's reads
// and size.
class ChainedChanges::Stage : public ContentChanges
{
public:
    Stage(ChainedChanges& chain, bool first) : m_chain(chain), m_first(first) {}

    void sourceRead(std::int64_t offset, const char* bytes, std::int64_t length) override
    {
        if (m_first)
            m_chain.m_watcher.sourceRead(offset, bytes, length);
    }
    void replaced(std::int64_t start, std::int64_t end, std::string_view replacement) override
    {
        changes.push_back({start, end, std::string(replacement)});
    }
    void finished(std::int64_t size) override
    {
        if (m_first)
            m_chain.m_size = size;
    }

    std::vector<Change> changes;

private:
    ChainedChanges& m_chain;
    bool m_first;
};

ChainedChanges::ChainedChanges(ContentChanges& watcher) : m_watcher(watcher) {}

ChainedChanges::~ChainedChanges() = default;

ContentChanges& ChainedChanges::first()
{
    m_stages.clear();
    return *m_stages.emplace_back(std::make_unique<Stage>(*this, true));
}

ContentChanges& ChainedChanges::next()
{
    return *m_stages.emplace_back(std::make_unique<Stage>(*this, false));
}

namespace {

// A stretch of an intermediate content: the source's bytes [start, end),
// or text a rule put there (`fromSource` false).
struct Piece
{
    bool fromSource;
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::string text;

    std::int64_t length() const { return fromSource ? end - start : std::ssize(text); }
    // The part [from, to) of this piece, in its own coordinates.
    Piece part(std::int64_t from, std::int64_t to) const
    {
        if (fromSource)
            return {true, start + from, start + to, {}};
        return {false, 0, 0,
                text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from))};
    }
};

std::vector<Piece> piecesOf(const std::vector<ChainedChanges::Change>& changes, std::int64_t size)
{
    std::vector<Piece> pieces;
    std::int64_t at = 0;
    for (const auto& change : changes) {
        if (change.start > at)
            pieces.push_back({true, at, change.start, {}});
        if (!change.replacement.empty())
            pieces.push_back({false, 0, 0, change.replacement});
        at = change.end;
    }
    if (size > at)
        pieces.push_back({true, at, size, {}});
    return pieces;
}

// `pieces` with the changes made to the content they form.
std::vector<Piece> edited(const std::vector<Piece>& pieces,
                          const std::vector<ChainedChanges::Change>& changes)
{
    std::vector<Piece> result;
    std::size_t next = 0;
    std::int64_t pieceStart = 0; // where pieces[next] starts in the content
    std::int64_t at = 0;         // the content before this is in result
    // Copies the content from `at` to `to` into result.
    const auto keepUpTo = [&](std::int64_t to) {
        while (at < to && next < pieces.size()) {
            const Piece& piece = pieces[next];
            const std::int64_t pieceEnd = pieceStart + piece.length();
            const std::int64_t upTo = std::min(to, pieceEnd);
            result.push_back(piece.part(at - pieceStart, upTo - pieceStart));
            at = upTo;
            if (at == pieceEnd) {
                pieceStart = pieceEnd;
                ++next;
            }
        }
    };
    // Passes over the content from `at` to `to`.
    const auto dropUpTo = [&](std::int64_t to) {
        while (at < to && next < pieces.size()) {
            const std::int64_t pieceEnd = pieceStart + pieces[next].length();
            at = std::min(to, pieceEnd);
            if (at == pieceEnd) {
                pieceStart = pieceEnd;
                ++next;
            }
        }
    };
    for (const auto& change : changes) {
        keepUpTo(change.start);
        dropUpTo(change.end);
        if (!change.replacement.empty())
            result.push_back({false, 0, 0, change.replacement});
    }
    keepUpTo(std::numeric_limits<std::int64_t>::max());
    return result;
}

// The source's changes that give the content `pieces` form: every stretch
// between two runs of the source's bytes in place.
std::vector<ChainedChanges::Change> changesOf(const std::vector<Piece>& pieces, std::int64_t size)
{
    std::vector<ChainedChanges::Change> changes;
    std::int64_t at = 0; // the source is in place up to here
    std::string text;
    for (const Piece& piece : pieces) {
        if (!piece.fromSource) {
            text += piece.text;
            continue;
        }
        if (piece.start != at || !text.empty())
            changes.push_back({at, piece.start, std::move(text)});
        text.clear();
        at = piece.end;
    }
    if (at != size || !text.empty())
        changes.push_back({at, size, std::move(text)});
    return changes;
}

} // namespace

std::vector<ChainedChanges::Change> ChainedChanges::compose(const std::vector<Change>& earlier,
                                                            std::int64_t size,
                                                            const std::vector<Change>& later)
{
    if (later.empty())
        return earlier;
    return changesOf(edited(piecesOf(earlier, size), later), size);
}

void ChainedChanges::tell()
{
    std::vector<Change> changes = m_stages.front()->changes;
    for (std::size_t i = 1; i < m_stages.size(); ++i)
        changes = compose(changes, m_size, m_stages[i]->changes);
    for (const Change& change : changes)
        m_watcher.replaced(change.start, change.end, change.replacement);
    m_watcher.finished(m_size);
}

} // namespace quarvel
