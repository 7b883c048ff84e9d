/*
 * Counts '\n' bytes in a buffer. On x86-64 it picks AVX2 or SSE2 once by a CPU check; elsewhere it
 * uses a byte loop. The vector versions add up matches in per-byte counters for at most 255
 * blocks, then sum the counters and start again. A byte loop counts the tail that is shorter than
 * one vector.
 */
#include "report/NewlineCount.h"

#include "platform/CpuFeatures.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
// Lets AVX2 intrinsics compile in the marked function alone, which is called only when the CPU
// reports AVX2.
#define QUARVEL_AVX2 __attribute__((target("avx2")))
#endif

namespace quarvel {

namespace {

// `length` is an end index, so the loop counts bytes [at, length).
std::int64_t countByBytes(const char* bytes, std::int64_t at, std::int64_t length)
{
    std::int64_t count = 0;
    for (; at < length; ++at)
        count += bytes[at] == '\n' ? 1 : 0;
    return count;
}

#if defined(__x86_64__)
// Each compare gives -1 in a byte that holds a line feed: subtracted from
// byte counters (at most 255 rounds before they could wrap), then summed
// across the bytes.
std::int64_t countSse2(const char* bytes, std::int64_t length)
{
    std::int64_t count = 0;
    std::int64_t at = 0;
    const __m128i newline = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    while (length - at >= 16) {
        // A counter byte grows by at most one per round, so 255 rounds never wrap it; 10000 bytes
        // give 625 blocks, run as 255, 255 and 115 rounds.
        const std::int64_t rounds = std::min<std::int64_t>((length - at) / 16, 255);
        __m128i counters = zero;
        for (std::int64_t round = 0; round < rounds; ++round, at += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(block, newline));
        }
        // Summing against zero adds eight counter bytes into each 64-bit half, and each sum (at
        // most 2040) sits in the low 16 bits of its half.
        const __m128i sums = _mm_sad_epu8(counters, zero);
        count += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    }
    // Fewer than 16 bytes remain here.
    return count + countByBytes(bytes, at, length);
}

// The same 32 bytes at a time.
QUARVEL_AVX2 std::int64_t countAvx2(const char* bytes, std::int64_t length)
{
    std::int64_t count = 0;
    std::int64_t at = 0;
    const __m256i newline = _mm256_set1_epi8('\n');
    const __m256i zero = _mm256_setzero_si256();
    while (length - at >= 32) {
        const std::int64_t rounds = std::min<std::int64_t>((length - at) / 32, 255);
        __m256i counters = zero;
        for (std::int64_t round = 0; round < rounds; ++round, at += 32) {
            const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at));
            counters = _mm256_sub_epi8(counters, _mm256_cmpeq_epi8(block, newline));
        }
        const __m256i sums = _mm256_sad_epu8(counters, zero);
        // Each of the four 64-bit lanes holds the sum of eight counter bytes.
        count += _mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) +
                 _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3);
    }
    return count + countByBytes(bytes, at, length);
}
#endif

} // namespace

std::int64_t countNewlines(const char* bytes, std::int64_t length)
{
#if defined(__x86_64__)
    // A function-local static, so the CPU check runs once, on the first call.
    static const bool avx2 = cpuHasAvx2();
    return avx2 ? countAvx2(bytes, length) : countSse2(bytes, length);
#else
    return countByBytes(bytes, 0, length);
#endif
}

} // namespace quarvel
