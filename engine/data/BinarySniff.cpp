/*
 * Passes each read to the inner source and, when the read reaches into the sniffed prefix and
 * brings a NUL byte there, fails it as binary.
 */
#include "engine/data/BinarySniff.h"

#include <algorithm>
#include <cstring>

namespace quarvel {

Status BinarySniffingSource::readAt(std::int64_t offset, char* into, std::int64_t size,
                                    std::int64_t& got)
{
    const Status read = m_inner.readAt(offset, into, size, got);
    if (!read || offset >= kBinarySniffBytes)
        return read;
    // Only the part inside the prefix is checked: a 500-byte read at offset 8000 is searched over
    // its first 192 bytes.
    const std::int64_t sniffed = std::min(got, kBinarySniffBytes - offset);
    if (std::memchr(into, 0, static_cast<std::size_t>(sniffed)) != nullptr)
        return Status::error(kBinaryContent);
    return read;
}

} // namespace quarvel
