/*
 * Finds likely match positions cheaply, before the full comparison. makeCandidateFilter turns the
 * search bytes into three byte tests at fixed offsets from a start position. A finder then scans
 * the content in 64-position blocks and returns the first block holding a position that passes all
 * three tests, along with a bit mask of those positions. Three finders give the same results: a
 * plain loop, SSE2 and AVX2. The SIMD finders handle full blocks only and leave the final partial
 * block to the scalar code. The fastest finder the processor supports is chosen once and then
 * reused.
 */
#include "engine/match/CandidateFinder.h"

#include "platform/CpuFeatures.h"

#include <cstring>
#include <initializer_list>

#if defined(__x86_64__)
#include <immintrin.h>
#define QUARVEL_AVX2 __attribute__((target("avx2")))
#endif

namespace quarvel {

namespace {

constexpr unsigned char kCr = 0x0D;
constexpr unsigned char kLf = 0x0A;
// One block is 64 positions, one bit each in the 64-bit mask; SSE2 covers it with four 16-byte
// loads and AVX2 with two 32-byte loads.
constexpr std::int64_t kBlock = 64;

bool isLetter(unsigned char byte)
{
    // Setting bit 0x20 maps A..Z onto a..z, so exactly the ASCII letters land in 'a'..'z'; for
    // example 'Q' (0x51) | 0x20 is 0x71, 'q'.
    return (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z';
}

ByteTest testFor(unsigned char searchByte, bool matchCase)
{
    ByteTest test;
    // Without case matching, a letter gets mask 0x20 and its lower-case value, so 'K' and 'k' both
    // pass. Any other byte, or any byte when case must match, keeps mask 0 and must equal the
    // value exactly.
    if (!matchCase && isLetter(searchByte)) {
        test.mask = 0x20;
        test.value = static_cast<unsigned char>(searchByte | 0x20);
    } else {
        test.value = searchByte;
    }
    // Repeating the value makes the alternatives harmless when unused.
    test.alternative1 = test.value;
    test.alternative2 = test.value;
    return test;
}

// How often a byte turns up in ordinary text, roughly, in parts per thousand.
// Only used to pick a selective middle byte for the filter.
int commonness(unsigned char byte, bool matchCase)
{
    static const char kByFrequency[] = "etaoinshrdlcumwfgypbvkjxqz";
    if (byte == ' ')
        return 180;
    if (byte == kLf || byte == kCr || byte == ',' || byte == '.')
        return 15;
    if (!isLetter(byte))
        return 1;
    if (matchCase && byte < 'a')
        return 2; // capitals are rare in running text
    // The string lists lower-case letters, so capitals reach this line only without matchCase,
    // folded by 0x20. A letter scores by its place in the list: 'e' at 0 gives 130, 'h' at 7 gives
    // 95, 'z' at 25 gives 5.
    const char* found = std::strchr(kByFrequency, byte | 0x20);
    return 130 - 5 * static_cast<int>(found - kByFrequency);
}

std::int64_t rarestMiddle(const unsigned char* search, std::int64_t searchLength, bool matchCase)
{
    // Positions 1 to searchLength-2 are the middle. With fewer than three bytes there is none, and
    // the last position is returned. The start score of 1000 is above any score, so the first
    // middle byte is always taken. Ties keep the earlier position. For "the cat", the middle
    // scores are h 95, e 130, space 180, c 75, a 120, so position 4 ('c') wins.
    std::int64_t best = searchLength - 1;
    int bestScore = 1000;
    for (std::int64_t i = 1; i + 1 < searchLength; ++i) {
        const int score = commonness(search[i], matchCase);
        if (score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

bool passes(const ByteTest& test, unsigned char byte)
{
    return (byte | test.mask) == test.value || byte == test.alternative1 ||
           byte == test.alternative2;
}

bool passesAt(const unsigned char* content, std::int64_t j, const CandidateFilter& filter)
{
    return passes(filter.lead, content[j]) &&
           passes(filter.probe, content[j + filter.probeOffset]) &&
           passes(filter.extra, content[j + filter.extraOffset]);
}

// The bits of the block that starts at j, positions past `last` left out.
std::uint64_t scalarBits(const unsigned char* content, std::int64_t j, std::int64_t last,
                         const CandidateFilter& filter)
{
    std::uint64_t bits = 0;
    // Fewer than 64 positions may be left. For example, j=128 and last=140 give end 13, which
    // covers positions 128 to 140.
    const std::int64_t end = last - j < kBlock ? last - j + 1 : kBlock;
    for (std::int64_t i = 0; i < end; ++i) {
        if (passesAt(content, j + i, filter))
            bits |= std::uint64_t{1} << i;
    }
    return bits;
}

std::int64_t tailBlock(const unsigned char* content, std::int64_t j, std::int64_t last,
                       const CandidateFilter& filter, std::uint64_t& bits)
{
    // The part after the SIMD loop's full blocks; a tail with no hit ends the search.
    if (j > last)
        return -1;
    bits = scalarBits(content, j, last, filter);
    return bits != 0 ? j : -1;
}

std::int64_t findScalar(const unsigned char* content, std::int64_t from, std::int64_t last,
                        const CandidateFilter& filter, std::uint64_t& bits)
{
    for (std::int64_t j = from; j <= last; j += kBlock) {
        // With an exact lead byte, memchr jumps to the next occurrence of it and the block starts
        // there. The loop's step then continues just past that block. No hit means no position up
        // to last can pass.
        if (filter.lead.mask == 0) {
            // An exact first byte: let memchr skip to it.
            const void* hit =
                std::memchr(content + j, filter.lead.value, static_cast<std::size_t>(last - j + 1));
            if (hit == nullptr)
                return -1;
            j = static_cast<const unsigned char*>(hit) - content;
        }
        bits = scalarBits(content, j, last, filter);
        if (bits != 0)
            return j;
    }
    return -1;
}

#if defined(__x86_64__)

// The four ByteTest bytes, each copied into all 16 lanes.
struct Sse2Test
{
    __m128i mask;
    __m128i value;
    __m128i alternative1;
    __m128i alternative2;
};

Sse2Test sse2TestFor(const ByteTest& test)
{
    return {_mm_set1_epi8(static_cast<char>(test.mask)),
            _mm_set1_epi8(static_cast<char>(test.value)),
            _mm_set1_epi8(static_cast<char>(test.alternative1)),
            _mm_set1_epi8(static_cast<char>(test.alternative2))};
}

// Each lane becomes 0xFF where its byte passes. The alternatives are compared only when asked for.
// For tests built by testFor they repeat the value, and a byte equal to the value already passes
// the masked compare, so leaving them out loses nothing.
template <bool kAlternatives>
inline __m128i sse2Hits(const Sse2Test& test, const unsigned char* at)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i hits = _mm_cmpeq_epi8(_mm_or_si128(bytes, test.mask), test.value);
    if constexpr (kAlternatives) {
        hits = _mm_or_si128(hits, _mm_or_si128(_mm_cmpeq_epi8(bytes, test.alternative1),
                                               _mm_cmpeq_epi8(bytes, test.alternative2)));
    }
    return hits;
}

template <bool kAlternatives>
std::int64_t findSse2(const unsigned char* content, std::int64_t from, std::int64_t last,
                      const CandidateFilter& filter, std::uint64_t& bits)
{
    const Sse2Test lead = sse2TestFor(filter.lead);
    const Sse2Test probe = sse2TestFor(filter.probe);
    const Sse2Test extra = sse2TestFor(filter.extra);
    // Offset base pointers line lane i of the probe and extra loads up with position at+i of the
    // lead load.
    const unsigned char* probeBytes = content + filter.probeOffset;
    const unsigned char* extraBytes = content + filter.extraOffset;
    std::int64_t j = from;
    // Only full blocks are taken here: j+63 may not pass last. The caller's guarantee that last
    // plus either offset lies in the content keeps the offset loads in bounds.
    for (; j + kBlock - 1 <= last; j += kBlock) {
        std::uint64_t found = 0;
        for (int part = 0; part < 4; ++part) {
            const std::int64_t at = j + 16 * part;
            const __m128i hits =
                _mm_and_si128(_mm_and_si128(sse2Hits<false>(lead, content + at),
                                            sse2Hits<kAlternatives>(probe, probeBytes + at)),
                              sse2Hits<false>(extra, extraBytes + at));
            // Each movemask yields 16 bits, one per lane. Shifted by 16 times the part, they fill
            // bits 0 to 63 in position order.
            found |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits)))
                     << (16 * part);
        }
        if (found != 0) {
            bits = found;
            return j;
        }
    }
    // The fewer than 64 positions left after the last full block are tested by the scalar code.
    return tailBlock(content, j, last, filter, bits);
}

struct Avx2Test
{
    __m256i mask;
    __m256i value;
    __m256i alternative1;
    __m256i alternative2;
};

// The target attribute lets these functions use AVX2 in a build that otherwise does not. They run
// only when cpuHasAvx2 holds, which candidateFinderFor checks.
QUARVEL_AVX2 inline Avx2Test avx2TestFor(const ByteTest& test)
{
    return {_mm256_set1_epi8(static_cast<char>(test.mask)),
            _mm256_set1_epi8(static_cast<char>(test.value)),
            _mm256_set1_epi8(static_cast<char>(test.alternative1)),
            _mm256_set1_epi8(static_cast<char>(test.alternative2))};
}

template <bool kAlternatives>
QUARVEL_AVX2 inline __m256i avx2Hits(const Avx2Test& test, const unsigned char* at)
{
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    __m256i hits = _mm256_cmpeq_epi8(_mm256_or_si256(bytes, test.mask), test.value);
    if constexpr (kAlternatives) {
        hits = _mm256_or_si256(hits, _mm256_or_si256(_mm256_cmpeq_epi8(bytes, test.alternative1),
                                                     _mm256_cmpeq_epi8(bytes, test.alternative2)));
    }
    return hits;
}

template <bool kAlternatives>
QUARVEL_AVX2 std::int64_t findAvx2(const unsigned char* content, std::int64_t from,
                                   std::int64_t last, const CandidateFilter& filter,
                                   std::uint64_t& bits)
{
    const Avx2Test lead = avx2TestFor(filter.lead);
    const Avx2Test probe = avx2TestFor(filter.probe);
    const Avx2Test extra = avx2TestFor(filter.extra);
    const unsigned char* probeBytes = content + filter.probeOffset;
    const unsigned char* extraBytes = content + filter.extraOffset;
    std::int64_t j = from;
    for (; j + kBlock - 1 <= last; j += kBlock) {
        const __m256i low =
            _mm256_and_si256(_mm256_and_si256(avx2Hits<false>(lead, content + j),
                                              avx2Hits<kAlternatives>(probe, probeBytes + j)),
                             avx2Hits<false>(extra, extraBytes + j));
        const __m256i high =
            _mm256_and_si256(_mm256_and_si256(avx2Hits<false>(lead, content + j + 32),
                                              avx2Hits<kAlternatives>(probe, probeBytes + j + 32)),
                             avx2Hits<false>(extra, extraBytes + j + 32));
        // One test per block keeps the loop short when candidates are rare.
        if (_mm256_testz_si256(_mm256_or_si256(low, high), _mm256_or_si256(low, high)) == 0) {
            // The low half gives bits 0 to 31 and the high half bits 32 to 63.
            bits = static_cast<unsigned>(_mm256_movemask_epi8(low)) |
                   (static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(high)))
                    << 32);
            return j;
        }
    }
    return tailBlock(content, j, last, filter, bits);
}

std::int64_t findWithSse2(const unsigned char* content, std::int64_t from, std::int64_t last,
                          const CandidateFilter& filter, std::uint64_t& bits)
{
    // The template is picked once per call, so the per-lane choice about alternatives is fixed at
    // compile time instead of being tested in every block.
    return filter.probeHasAlternatives ? findSse2<true>(content, from, last, filter, bits)
                                       : findSse2<false>(content, from, last, filter, bits);
}

std::int64_t findWithAvx2(const unsigned char* content, std::int64_t from, std::int64_t last,
                          const CandidateFilter& filter, std::uint64_t& bits)
{
    return filter.probeHasAlternatives ? findAvx2<true>(content, from, last, filter, bits)
                                       : findAvx2<false>(content, from, last, filter, bits);
}

#endif

} // namespace

CandidateFilter makeCandidateFilter(const unsigned char* search, std::int64_t searchLength,
                                    MatchOptions options, bool fixedSpan)
{
    // All three tests start as the first byte's test, with offsets 0. A one-byte search therefore
    // tests content[j] three times.
    CandidateFilter filter;
    filter.lead = testFor(search[0], options.matchCase);
    filter.probe = filter.lead;
    filter.extra = filter.lead;
    if (searchLength == 1)
        return filter;
    // A fixed span puts the last byte at j+searchLength-1. "the cat" gives probeOffset 6 ('t') and
    // extraOffset 4 ('c'). For two bytes, rarestMiddle returns 1, so extra tests the last byte
    // again.
    if (fixedSpan) {
        filter.probeOffset = searchLength - 1;
        filter.probe = testFor(search[searchLength - 1], options.matchCase);
        filter.extraOffset = rarestMiddle(search, searchLength, options.matchCase);
        filter.extra = testFor(search[filter.extraOffset], options.matchCase);
        return filter;
    }
    // The second search byte meets the byte after the first, unless that
    // byte is passed over (CR or LF) or starts a CR LF pair for a space.
    filter.probeOffset = 1;
    filter.probe = testFor(search[1], options.matchCase);
    // With ignoreCrLf, a CR or LF may lie between the first two bytes, so either one also passes
    // the probe. With crLfAsSpace and a space as the second byte, the CR of a pair may stand where
    // the space would be.
    if (options.ignoreCrLf) {
        filter.probe.alternative1 = kCr;
        filter.probe.alternative2 = kLf;
        filter.probeHasAlternatives = true;
    } else if (options.crLfAsSpace && search[1] == ' ') {
        filter.probe.alternative1 = kCr;
        filter.probeHasAlternatives = true;
    }
    // Further bytes have no fixed place; the extra test repeats the lead.
    return filter;
}

CandidateFinder candidateFinderFor(FinderKind kind)
{
    switch (kind) {
    case FinderKind::Scalar:
        return findScalar;
#if defined(__x86_64__)
    // SSE2 is part of every x86-64 processor, so it needs no check; AVX2 does.
    case FinderKind::Sse2:
        return findWithSse2;
    case FinderKind::Avx2:
        return cpuHasAvx2() ? findWithAvx2 : nullptr;
#else
    case FinderKind::Sse2:
    case FinderKind::Avx2:
        return nullptr;
#endif
    }
    // Reached only for a value outside the listed kinds.
    return nullptr;
}

CandidateFinder bestCandidateFinder()
{
    // A function-local static is set up once, on the first call, and then reused. AVX2 is tried
    // first, then SSE2, and Scalar is the fallback.
    static const CandidateFinder best = [] {
        for (FinderKind kind : {FinderKind::Avx2, FinderKind::Sse2}) {
            if (CandidateFinder finder = candidateFinderFor(kind))
                return finder;
        }
        return candidateFinderFor(FinderKind::Scalar);
    }();
    return best;
}

} // namespace quarvel
