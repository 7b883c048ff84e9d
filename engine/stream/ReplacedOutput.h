#pragma once

#include "engine/ContentChanges.h"
#include "engine/stream/StreamReplacement.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quarvel {

// The source bytes a streamed replace holds at the moment: `bytes` is the
// source's byte at offset `base`.
struct SourceWindow
{
    const char* bytes;
    std::int64_t base;
};

// The result side of a streamed replace: the unchanged ranges of the source
// and the replacement texts go to a StreamOutput in order, the output opened
// at the first change (or at once for text put in front). Unchanged bytes
// still in the window are gathered with the texts and written together;
// those that left the window unwritten (the prefix before the first change)
// are copied from the source by offset.
//
// Gathered bytes are either referred to, in a table of pieces written with
// one gathered write (the window must then stay as it is until flush()), or
// copied into one text and written as a single piece.
class ReplacedOutput
{
public:
    // Pieces gathered before one write: Linux's limit for writev.
    static constexpr std::size_t kMaxPieces = 1024;
    // Copied text is written once it reaches this much.
    static constexpr std::size_t kFlushAt = std::size_t{1} << 20;

    enum class Gathering
    {
        Refers,
        Copies,
    };

    // The storage a replacer keeps from one stream to the next.
    struct Storage
    {
        std::vector<std::string_view> pieces;
        std::string text;
    };

    // `beforeUse` runs before every call on `output` (a replacer that reads
    // ahead waits there until the read under way has ended).
    ReplacedOutput(StreamOutput& output, Gathering gathering, Storage& storage,
                   std::function<void()> beforeUse = {});

    // Tells `changes` (null: nobody) of every change from now on.
    void watch(ContentChanges* changes) { m_changes = changes; }
    // Opens the output at once when `rules` put text in front, and gathers it.
    bool start(const StreamRules& rules);
    bool isOpen() const { return m_open; }
    // Opens the output if need be and takes the unchanged bytes in front of
    // a replacement starting at `start`.
    bool beginReplacement(std::int64_t start, SourceWindow window);
    // The replacement ended at the source's offset `end`. Copied text is
    // written once it reaches kFlushAt.
    bool endReplacement(std::int64_t end);
    // The unchanged bytes from where the result stands up to `limit`.
    bool carry(std::int64_t limit, SourceWindow window);
    bool add(std::string_view piece);
    // The copied text (Gathering::Copies): bytes appended to it join the result.
    std::string& text() { return m_storage.text; }
    bool flush();
    // The rest of the source up to `end` and the text put behind, written;
    // a change is counted for text put in front or behind.
    bool finish(const StreamRules& rules, std::int64_t end, SourceWindow window);

    // Ends the stream with `status`; `outputSide` when the output failed.
    bool fail(Status status, bool outputSide);
    const StreamOutcome& outcome() const { return m_outcome; }

private:
    bool open();
    void awaitTurn()
    {
        if (m_beforeUse)
            m_beforeUse();
    }

    StreamOutput& m_output;
    const Gathering m_gathering;
    Storage& m_storage;
    const std::function<void()> m_beforeUse;
    ContentChanges* m_changes = nullptr;
    std::int64_t m_replacing = -1;     // the source offset of the replacement under way
    std::size_t m_replacementFrom = 0; // where its text starts in the copied text
    std::string_view m_replacement;    // its text, when referred to
    std::int64_t m_copied = 0;         // the result is complete up to this source offset
    bool m_open = false;
    StreamOutcome m_outcome;
};

} // namespace quarvel
