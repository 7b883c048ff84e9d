#include "engine/run/NaturalOrder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace quarvel {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The end of the digit run starting at `at`.
std::size_t digitRunEnd(std::string_view text, std::size_t at)
{
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

std::size_t firstNonZero(std::string_view text, std::size_t at, std::size_t end)
{
    while (at < end && text[at] == '0')
        ++at;
    return at;
}

// Compares the digit runs at a[i] and b[j] by value and moves i and j past
// them; `zeros` keeps the first difference in leading zeros (negative: a
// has more).
int compareDigitRuns(std::string_view a, std::size_t& i, std::string_view b, std::size_t& j,
                     int& zeros)
{
    const std::size_t endA = digitRunEnd(a, i);
    const std::size_t endB = digitRunEnd(b, j);
    const std::size_t valueA = firstNonZero(a, i, endA);
    const std::size_t valueB = firstNonZero(b, j, endB);
    const std::size_t lengthA = endA - valueA;
    const std::size_t lengthB = endB - valueB;
    if (lengthA != lengthB)
        return lengthA < lengthB ? -1 : 1;
    const int digits = a.substr(valueA, lengthA).compare(b.substr(valueB, lengthB));
    if (digits != 0)
        return digits;
    if (zeros == 0 && valueA - i != valueB - j)
        zeros = valueA - i > valueB - j ? -1 : 1;
    i = endA;
    j = endB;
    return 0;
}

int naturalCompare(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    int zeros = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            if (const int runs = compareDigitRuns(a, i, b, j, zeros); runs != 0)
                return runs;
            continue;
        }
        const auto byteA = static_cast<unsigned char>(a[i]);
        const auto byteB = static_cast<unsigned char>(b[j]);
        if (byteA != byteB)
            return byteA < byteB ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return zeros;
}

// The first 16 bytes of a name's sort key, as two big-endian integers (the
// first with the entry's place in the listing). The key is the name with each digit run
// written as a length mark and its digits without leading zeros: the mark
// lies among the digits' own bytes ('0' for a run of zeros, up to '9' for
// nine digits and more, then the length), so that it compares with other
// bytes as a digit does; keys then compare byte by byte as naturalLess
// compares the names, leading zeros aside (names with equal keys are
// compared in full).
struct KeyedEntry
{
    std::uint64_t high = 0;
    std::uint32_t index = 0;
};

constexpr std::size_t kKeyBytes = 16;

// Writes the digit run at name[at] into the key from `filled` on; `at` is
// left behind the run.
std::size_t appendDigitRun(std::string_view name, std::size_t& at, unsigned char* key,
                           std::size_t filled)
{
    const std::size_t end = digitRunEnd(name, at);
    const std::size_t value = firstNonZero(name, at, end);
    const std::size_t length = end - value;
    at = end;
    key[filled++] = static_cast<unsigned char>('0' + std::min<std::size_t>(length, 9));
    if (length >= 9 && filled < kKeyBytes)
        key[filled++] = static_cast<unsigned char>(std::min<std::size_t>(length, 255));
    const std::size_t copied = std::min(length, kKeyBytes - filled);
    std::memcpy(key + filled, name.data() + value, copied);
    return filled + copied;
}

std::uint64_t bigEndian(const unsigned char* bytes)
{
    std::uint64_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    if constexpr (std::endian::native == std::endian::little)
        value = __builtin_bswap64(value);
    return value;
}

KeyedEntry keyedEntry(std::string_view name, std::uint32_t index, std::uint64_t& low)
{
    unsigned char key[kKeyBytes] = {};
    std::size_t filled = 0;
    for (std::size_t at = 0; at < name.size() && filled < kKeyBytes;) {
        if (isDigit(name[at]))
            filled = appendDigitRun(name, at, key, filled);
        else
            key[filled++] = static_cast<unsigned char>(name[at++]);
    }
    low = bigEndian(key + 8);
    return {bigEndian(key), index};
}

// Sorts by `high`, stably, a byte at a time from the lowest; a byte that is
// the same in every key is passed over.
void radixSort(std::vector<KeyedEntry>& keyed)
{
    std::array<std::array<std::size_t, 256>, 8> counts{};
    for (const KeyedEntry& k : keyed) {
        for (int byte = 0; byte < 8; ++byte)
            ++counts[static_cast<std::size_t>(byte)][(k.high >> (8 * byte)) & 0xFF];
    }
    std::vector<KeyedEntry> other(keyed.size());
    for (int byte = 0; byte < 8; ++byte) {
        std::array<std::size_t, 256>& count = counts[static_cast<std::size_t>(byte)];
        if (std::find(count.begin(), count.end(), keyed.size()) != count.end())
            continue;
        std::size_t next = 0;
        for (std::size_t& c : count)
            next += std::exchange(c, next);
        for (const KeyedEntry& k : keyed)
            other[count[(k.high >> (8 * byte)) & 0xFF]++] = k;
        keyed.swap(other);
    }
}

} // namespace

bool naturalLess(std::string_view a, std::string_view b)
{
    // The names agree up to the first byte that differs; only a difference
    // inside a digit run needs the digit rules, from that run's start (the
    // runs before it are the same in both, zeros included).
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t at = 0;
    while (at < common && a[at] == b[at])
        ++at;
    const bool digitA = at < a.size() && isDigit(a[at]);
    const bool digitB = at < b.size() && isDigit(b[at]);
    if (!digitA && !digitB) {
        if (at == common)
            return a.size() < b.size();
        return static_cast<unsigned char>(a[at]) < static_cast<unsigned char>(b[at]);
    }
    while (at > 0 && isDigit(a[at - 1]))
        --at;
    return naturalCompare(a.substr(at), b.substr(at)) < 0;
}

std::vector<std::uint32_t> naturalOrder(const std::vector<std::string_view>& names)
{
    // The first halves of the names' keys are sorted as integers, by radix;
    // names whose halves are equal are ordered by the second halves, then
    // compared as names.
    std::vector<KeyedEntry> keyed;
    std::vector<std::uint64_t> lows(names.size());
    keyed.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        keyed.push_back(keyedEntry(names[i], static_cast<std::uint32_t>(i), lows[i]));
    radixSort(keyed);
    const auto byLowThenName = [&](const KeyedEntry& a, const KeyedEntry& b) {
        if (lows[a.index] != lows[b.index])
            return lows[a.index] < lows[b.index];
        return naturalLess(names[a.index], names[b.index]);
    };
    for (auto first = keyed.begin(); first != keyed.end();) {
        auto last = first + 1;
        while (last != keyed.end() && last->high == first->high)
            ++last;
        if (last - first > 1)
            std::sort(first, last, byLowThenName);
        first = last;
    }
    std::vector<std::uint32_t> order;
    order.reserve(keyed.size());
    for (const KeyedEntry& k : keyed)
        order.push_back(k.index);
    return order;
}

void sortEntries(std::vector<DirEntry>& entries, EntryOrder order)
{
    if (order == EntryOrder::Natural)
        putInNaturalOrder(entries,
                          [](const DirEntry& entry) -> std::string_view { return entry.name; });
}

} // namespace quarvel
