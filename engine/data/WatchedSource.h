#pragma once

#include "engine/ContentChanges.h"
#include "engine/stream/StreamReplacement.h"

namespace quarvel {

// A stream source that tells a content's listener of every read it brings,
// on the thread that reads.
class WatchedSource : public StreamSource
{
public:
    WatchedSource(StreamSource& inner, ContentChanges& changes) : m_inner(inner), m_changes(changes)
    {
    }

    Status readAt(std::int64_t offset, char* into, std::int64_t size, std::int64_t& got) override
    {
        const Status status = m_inner.readAt(offset, into, size, got);
        if (status && got > 0)
            m_changes.sourceRead(offset, into, got);
        return status;
    }
    bool shortReadEnds() const override { return m_inner.shortReadEnds(); }

private:
    StreamSource& m_inner;
    ContentChanges& m_changes;
};

} // namespace quarvel
