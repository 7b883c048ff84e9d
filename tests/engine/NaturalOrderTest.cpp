/*
 * Checks the natural order that sortEntries applies. Digit runs compare by value, and ties on
 * value put more leading zeros first. Other bytes compare as unsigned bytes. The key-based sort
 * must match naturalLess exactly on random names, while FileSystem order leaves a listing
 * untouched.
 */
#include "engine/run/NaturalOrder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace quarvel {
namespace {

// Wraps each name as a regular DirEntry, sorts it naturally and returns the names in their new
// order.
std::vector<std::string> naturallySorted(std::vector<std::string> names)
{
    std::vector<DirEntry> entries;
    for (std::string& name : names)
        entries.push_back({std::move(name), EntryType::Regular});
    sortEntries(entries, EntryOrder::Natural);
    std::vector<std::string> sorted;
    for (const DirEntry& entry : entries)
        sorted.push_back(entry.name);
    return sorted;
}

TEST(NaturalOrder, DigitRunsCompareByValueAndTheRestByteByByte)
{
    // Upper case sorts before lower case (bytes); img02 before img2 (more
    // leading zeros first on equal values).
    EXPECT_EQ(naturallySorted({"img1", "img10", "img2", "img02", "IMG3"}),
              (std::vector<std::string>{"IMG3", "img1", "img02", "img2", "img10"}));
    // a- precedes a00 because '-' is below '0'. a00 precedes a0 on zeros, and a20b9 precedes
    // a20b10 on the second run. The é bytes sort after z because 0xC3 is above every ASCII byte.
    EXPECT_EQ(
        naturallySorted({"a100b", "a20b9", "a20b10", "a", "a-", "a0", "a00", "\xC3\xA9", "z"}),
        (std::vector<std::string>{"a", "a-", "a00", "a0", "a20b9", "a20b10", "a100b", "z",
                                  "\xC3\xA9"}));
    // Values longer than any integer type.
    EXPECT_TRUE(naturalLess("x99999999999999999999999", "x100000000000000000000000"));
}

TEST(NaturalOrder, IsAStrictWeakOrderingOnNamesThatDifferOnlyInZeros)
{
    for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>>{
             {"f001g2", "f01g02"}, {"f01g002", "f01g02"}, {"7", "07"}}) {
        // For each pair exactly one direction holds, and no name is less than itself.
        EXPECT_NE(naturalLess(a, b), naturalLess(b, a)) << a << " " << b;
        EXPECT_FALSE(naturalLess(a, a));
    }
    // The first runs, 001 and 01, tie on value and 001 has more zeros, so f001g2 comes first
    // whatever the second runs say.
    EXPECT_TRUE(naturalLess("f001g2", "f01g02")); // the first run decides
}

// The sort goes by keys first; it must give exactly the order naturalLess
// gives, on names with long shared starts, long digit runs and zeros.
TEST(NaturalOrder, SortingByKeysGivesNaturalLessOrder)
{
    // The fixed seed makes the same 3000 names, each of one to six random parts, on every run.
    std::mt19937 rng(42);
    const std::vector<std::string> parts = {"a",  "B",    "report-",     "0",
                                            "00", "7",    "12345678901", "999999999",
                                            "-",  ".txt", "\xC3\xA9",    " "};
    std::vector<DirEntry> entries;
    for (int i = 0; i < 3000; ++i) {
        std::string name;
        for (int n = std::uniform_int_distribution<int>(1, 6)(rng); n > 0; --n)
            name += parts[std::uniform_int_distribution<std::size_t>(0, parts.size() - 1)(rng)];
        entries.push_back({name, EntryType::Regular});
    }
    std::vector<DirEntry> expected = entries;
    // naturalLess through stable_sort is the reference order that sortEntries must match element
    // by element.
    std::stable_sort(expected.begin(), expected.end(), [](const DirEntry& a, const DirEntry& b) {
        return naturalLess(a.name, b.name);
    });
    sortEntries(entries, EntryOrder::Natural);
    for (std::size_t i = 0; i < entries.size(); ++i)
        ASSERT_EQ(entries[i].name, expected[i].name) << i;
}

TEST(NaturalOrder, FileSystemOrderLeavesTheListingAsItIs)
{
    std::vector<DirEntry> entries{{"b", EntryType::Regular}, {"a", EntryType::Regular}};
    sortEntries(entries, EntryOrder::FileSystem);
    // FileSystem order keeps b ahead of a, as listed.
    EXPECT_EQ(entries.front().name, "b");
}

} // namespace
} // namespace quarvel
