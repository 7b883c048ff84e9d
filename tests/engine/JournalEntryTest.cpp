/*
 * Round-trips one Replaced entry through encodeJournalEntry and decodeJournalEntry. Its 14-byte
 * path holds a tab, a newline, a percent sign, a carriage return and non-UTF-8 bytes, and must
 * come back intact from a line with no break in it. Lines cut short, or damaged, must decode to
 * nothing.
 */
#include "engine/journal/JournalEntry.h"

#include <gtest/gtest.h>

namespace quarvel::test {
namespace {

TEST(JournalEntryTest, PathsOfAnyBytesSurviveTheLineAndDamageIsRefused)
{
    JournalEntry entry;
    entry.kind = JournalEntry::Kind::Replaced;
    entry.path = std::string("/t/a\tb\nc%41\r\xff\xfe", 14);
    entry.original = "/t/A B.TXT";
    entry.kept = "kept-7";
    entry.before = {true, 0100640, 1000, 100, 12, 1796910680412679034, 65024, 42};
    entry.after = {true, 0100640, 1000, 100, 13, 1796910680428679034, 65024, 43};
    const std::string line = encodeJournalEntry(entry);
    EXPECT_EQ(line.find('\n'), std::string::npos);

    const auto back = decodeJournalEntry(line);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->path, entry.path);
    EXPECT_EQ(back->original, entry.original);
    EXPECT_EQ(back->kept, entry.kept);
    EXPECT_TRUE(back->after.unchangedSince(entry.after));
    EXPECT_EQ(back->before.uid, 1000u);
    // before differs from after in size, time and the last field, so unchangedSince must report a
    // change.
    EXPECT_FALSE(back->before.unchangedSince(entry.after));

    // A cut after 3 bytes and a cut at half the line must both be refused.
    for (const std::size_t cut : {std::size_t{3}, line.size() / 2})
        EXPECT_FALSE(decodeJournalEntry(line.substr(0, cut))) << cut;
    EXPECT_FALSE(decodeJournalEntry("moved\t/a\t/b\t\t-\t-"));
    // A percent sign followed by only one digit is refused rather than read as a short escape.
    EXPECT_FALSE(decodeJournalEntry("folder\t/a%4\t\t\t-\t-"));
}

} // namespace
} // namespace quarvel::test
