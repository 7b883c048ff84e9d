#pragma once

#include "engine/stream/StreamReplacement.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quarvel {

// One streamed replace of a chain: reads `source`, writes to `output`.
using ChainStage = std::function<StreamOutcome(StreamSource& source, StreamOutput& output)>;

// Runs several streamed replaces one after the other over one content, each
// over the previous one's result, reading the source once: a stage that
// changes nothing hands its own input on, one that changes something hands
// on its result, held in memory. Small contents (up to kCachedBytes) are
// kept as first read, so the stages after a first that changed nothing do
// not read them again; larger ones are read again from the source (the
// system's cache) by such a stage. The last stage writes to `output`
// directly; when it changes nothing but an earlier stage did, the result is
// written to `output` in one piece. The changes are those of all stages. A
// result held in memory is as large as the content: one that cannot be held
// fails the stream with ENOMEM, as a read that failed.
StreamOutcome runChain(const std::vector<ChainStage>& stages, StreamSource& source,
                       StreamOutput& output);

// The contents kept as first read by runChain.
inline constexpr std::int64_t kCachedBytes = std::int64_t{4} << 20;

} // namespace quarvel
