/*
 * Forwards ContentSink calls to a ByteBuffer. Sizes are converted to its signed 64-bit lengths,
 * and a size that cannot fit is refused before the buffer is touched.
 */
#include "tests/reference/BufferSink.h"

#include <limits>

namespace quarvel {

bool BufferSink::reserve(std::uint64_t size)
{
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const auto already = static_cast<std::uint64_t>(m_buffer.length() + m_headroom);
    // Comparing against the remaining room avoids computing already plus size. A size near 2^64 is
    // therefore refused rather than wrapping to a small total.
    if (size > kLargest - already)
        return false;
    return m_buffer.ReserveStorage(static_cast<std::int64_t>(already + size));
}

bool BufferSink::append(const char* data, std::size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max()))
        return false;
    return m_buffer.AppendBytes(data, static_cast<std::int64_t>(size));
}

char* BufferSink::room(std::size_t& size)
{
    std::int64_t free = 0;
    char* start = m_buffer.FreeRoom(free);
    size = static_cast<std::size_t>(free);
    return start;
}

void BufferSink::commit(std::size_t size)
{
    m_buffer.CommitRoom(static_cast<std::int64_t>(size));
}

} // namespace quarvel
