/*
 * Checks that terminalText leaves valid UTF-8 as it is and shows C0 controls, DEL, C1 code points,
 * backslashes and malformed bytes as escapes. Also checks that terminalTextBoundary moves a cut
 * offset forward past any escape or character it would split.
 */
#include "report/TerminalText.h"

#include <gtest/gtest.h>

namespace quarvel {
namespace {

struct Case
{
    std::string_view text;
    std::string_view shown;
};

TEST(TerminalText, ControlCharactersAndBadBytesShowAsEscapes)
{
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"/a/plain name.txt", "/a/plain name.txt"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
        {"\x1b[2J", "\\x1b[2J"},
        {"new\nline\r\ttab", "new\\nline\\r\\ttab"},
        {"nul\0end"sv, "nul\\x00end"},
        {"\x1f\x7f", "\\x1f\\x7f"},
        {"c1 \xC2\x80 \xC2\x9B[2J \xC2\x9F", "c1 \\u{80} \\u{9b}[2J \\u{9f}"},
        {"\xC2\xA0", "\xC2\xA0"}, // U+00A0 follows the C1 range
        {"a\\x1b", "a\\\\x1b"},
        {"latin1 caf\xE9", "latin1 caf\\xe9"},
        {"\xC0\xAF \xED\xA0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"}, // overlong, surrogate
        {"cut \xE2\x82", "cut \\xe2\\x82"},
        {"lone \x9B", "lone \\x9b"},
    };
    // Streaming the expected text identifies the failing case.
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(terminalText(text), shown) << shown;
}

TEST(TerminalText, BoundariesNeverSplitAnEscapeOrACharacter)
{
    const std::string shown = terminalText("a\x1b"
                                           "b\\\xC3\xA9\xC2\x9B"
                                           "c");
    ASSERT_EQ(shown, "a\\x1bb\\\\\xC3\xA9\\u{9b}c");
    // Offsets 2 to 4 lie inside \x1b, 7 inside \\, 9 inside é, 11 to 15 inside \u{9b}.
    const std::pair<std::size_t, std::size_t> cuts[] = {{0, 0}, {1, 1},  {2, 5},   {5, 5},
                                                        {7, 8}, {9, 10}, {11, 16}, {99, 17}};
    for (const auto& [at, boundary] : cuts)
        EXPECT_EQ(terminalTextBoundary(shown, at), boundary) << at;
}

} // namespace
} // namespace quarvel
