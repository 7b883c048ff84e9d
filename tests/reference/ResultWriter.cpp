/*
 * Frees, grows and hands over ResultWriter's malloc'd storage. Growth goes through growStorage.
 * Grow asks for the larger of the needed length and twice the current size, so a run of appends
 * reallocates only rarely.
 */
#include "tests/reference/ResultWriter.h"

#include "tests/reference/StorageGrowth.h"

#include <cstdlib>
#include <limits>
#include <utility>

namespace quarvel {

ResultWriter::~ResultWriter()
{
    // After Release, m_data is null and free of a null pointer does nothing.
    std::free(m_data);
}

bool ResultWriter::reserve(std::int64_t total)
{
    return growStorage(m_data, m_size, m_used, total);
}

// Geometric growth, so a result far larger than planned still costs O(n).
bool ResultWriter::Grow(std::int64_t n)
{
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 4;
    // Rejects a negative n and any length past the cap, so m_used + n cannot overflow.
    if (n < 0 || n > kLimit - m_used)
        return false;
    const std::int64_t needed = m_used + n;
    const std::int64_t doubled = m_size < kLimit / 2 ? 2 * m_size : kLimit;
    // For example, with size 64, used 60 and n 10: needed is 70 and doubled is 128, so 128 bytes
    // are reserved.
    return reserve(needed > doubled ? needed : doubled);
}

char* ResultWriter::Release(std::int64_t& size)
{
    // The caller gets the capacity, not the length written; length() reads 0 afterwards.
    size = std::exchange(m_size, 0);
    m_used = 0;
    return std::exchange(m_data, nullptr);
}

} // namespace quarvel
