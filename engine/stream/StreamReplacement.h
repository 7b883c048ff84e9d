#pragma once

#include "engine/MatchOptions.h"
#include "platform/Status.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace quarvel {

// What both streamed replacers (LiteralStreamReplacer, RegexStreamReplacer)
// work with: the source, the output, the rules and the outcome of a stream.

// Where a content stream's bytes come from, by offset: a stretch may be read
// again (a match that fails after a long CR/LF run is looked at anew from its
// second byte), and unchanged stretches are copied by the output by offset.
class StreamSource
{
public:
    virtual ~StreamSource() = default;
    // Reads up to `size` bytes at `offset` into `into`; `got` 0 means the end.
    virtual Status readAt(std::int64_t offset, char* into, std::int64_t size,
                          std::int64_t& got) = 0;
    // True when a read that gives fewer bytes than asked has met the end (a
    // regular file's), so that no read for the empty rest is needed.
    virtual bool shortReadEnds() const { return false; }
};

// Where the result goes. Nothing is asked of it until the first change, and
// never before the source's first chunk is read (a text put in front waits
// for it too); then open() is called once, and the whole result follows in
// order, as written pieces and as unchanged ranges of the source. A content
// that does not change never reaches the output at all.
class StreamOutput
{
public:
    virtual ~StreamOutput() = default;
    virtual Status open() = 0;
    // Appends the pieces in order; they are valid during the call only.
    virtual Status write(std::span<const std::string_view> pieces) = 0;
    // Appends the source's bytes [offset, offset + length) unchanged.
    virtual Status copySource(std::int64_t offset, std::int64_t length) = 0;
};

// What a stream's content goes through: every occurrence of `search`
// replaced by `replacement` as ReplaceAll does it, then `replacement` put in
// front and/or behind.
struct StreamRules
{
    std::string_view search;
    std::string_view replacement;
    MatchOptions options;
    bool prepend = false;
    bool append = false;
};

struct StreamOutcome
{
    // The replacements, or 1 when there were none but text was put in front
    // or behind. The output was opened exactly when
    // this is above 0.
    std::int64_t changes = 0;
    Status status;             // ok, or why reading or writing failed
    bool outputFailed = false; // the failure came from the output
};

// Read size. bench/stream_replace_bench.cpp found 1 MiB best for a single
// window; with the next chunk read ahead, 2 MiB halves the hand-overs and
// brings a search that finds nothing in a large file close to the bare
// read (bench/stream-file.sh).
inline constexpr std::int64_t kDefaultStreamChunk = std::int64_t{1} << 21;

} // namespace quarvel
