#pragma once

#include "engine/stream/StreamReplacement.h"

#include <cstdint>
#include <string_view>

namespace quarvel {

// Told of one file's content as the streamed replace goes through it: the
// bytes as they are read, and each change the replace makes where it makes
// it. A diff is built from these, with no second search of its own.
class ContentChanges
{
public:
    virtual ~ContentChanges() = default;
    // The source's bytes [offset, offset + length) were read. Called in
    // the order of the reads, which may be on the replace's reading thread;
    // a stretch may come again.
    virtual void sourceRead(std::int64_t offset, const char* bytes, std::int64_t length) = 0;
    // The source's bytes [start, end) become `replacement` (start == end
    // for text put in front or behind). In source order, on the stream's
    // thread; `replacement` is valid during the call only.
    virtual void replaced(std::int64_t start, std::int64_t end, std::string_view replacement) = 0;
    // The stream ended after the last change; the source is `size` bytes.
    virtual void finished(std::int64_t size) = 0;
};

} // namespace quarvel
