#pragma once

#include "engine/stream/StreamReplacement.h"

#include <cstdint>

namespace quarvel {

// A content is binary when a NUL byte is among its first 8 KiB, as git
// decides it.
inline constexpr std::int64_t kBinarySniffBytes = 8192;

// A stream source that refuses binary content: a read bringing a NUL byte
// of the first 8 KiB fails with kBinaryContent instead. It looks only at the
// bytes the stream reads anyway; the stream reads its first chunk (2 MiB, or
// the whole file) before its output is opened, so a binary file is refused
// before anything is staged for it.
class BinarySniffingSource : public StreamSource
{
public:
    // The status of a refused read; never shown, the run records a skip.
    static constexpr int kBinaryContent = -101;

    explicit BinarySniffingSource(StreamSource& inner) : m_inner(inner) {}

    Status readAt(std::int64_t offset, char* into, std::int64_t size, std::int64_t& got) override;
    bool shortReadEnds() const override { return m_inner.shortReadEnds(); }

private:
    StreamSource& m_inner;
};

} // namespace quarvel
