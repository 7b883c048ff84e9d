#include "report/NewlineCount.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quarvel {

std::int64_t countNewlines(const char* bytes, std::int64_t length)
{
    std::int64_t count = 0;
    std::int64_t at = 0;
#if defined(__SSE2__)
    const __m128i newline = _mm_set1_epi8('\n');
    for (; at + 64 <= length; at += 64) {
        std::uint64_t mask = 0;
        for (int lane = 0; lane < 4; ++lane) {
            const __m128i block =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at + 16 * lane));
            const auto bits =
                static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, newline)));
            mask |= std::uint64_t{bits} << (16 * lane);
        }
        count += std::popcount(mask);
    }
#endif
    for (; at < length; ++at)
        count += bytes[at] == '\n' ? 1 : 0;
    return count;
}

} // namespace quarvel
