/*
 * Checks the chunked regex replacer and its matcher. The stream helper compiles a pattern, runs it
 * through a string source and output at a chosen chunk size and match limit, and returns the
 * written text, or the content itself when nothing was written. The tests cover several cases: a
 * short final read ending the stream, replacement syntax and empty matches with matches straddling
 * chunk ends, chunked runs against one large window, the match-length limit, Unicode case folding
 * around invalid bytes, and compile-time and match-limit failures.
 */
#include "engine/stream/RegexStreamReplacer.h"

#include "tests/bytebuffer/StringStreams.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace quarvel {
namespace {

using test::StringOutput;
using test::StringSource;

struct Streamed
{
    std::string result; // the content when nothing was written
    StreamOutcome outcome;
};

// maxMatch defaults to 1 MiB and goes to the replacer as its match-length limit. The rules passed
// to run carry only the replacement text, with empty search text and default options.
Streamed stream(const std::string& content, const std::string& pattern, const std::string& rep,
                std::int64_t chunk, RegexFlags flags = {}, std::int64_t maxMatch = 1 << 20)
{
    std::string error;
    auto matcher = RegexMatcher::compile(pattern, rep, flags, error);
    EXPECT_TRUE(matcher) << error;
    StringSource source(content);
    StringOutput output(source);
    RegexStreamReplacer replacer(chunk, maxMatch);
    Streamed s;
    s.outcome = replacer.run(source, *matcher, {{}, rep, {}}, output);
    // An output is opened only when something is written. With no match the content stands
    // unchanged, so the comparison falls back to it.
    s.result = output.opened > 0 ? output.result : content;
    return s;
}

// A source whose reads are short only at its end ends the stream at its
// short read: the same result, the end of the subject ($) found there, and
// one read fewer whenever the content does not fill its last chunk.
TEST(RegexStreamReplacer, AShortReadIsTheLastOne)
{
    constexpr std::int64_t kChunk = 64;
    for (const std::int64_t size : {std::int64_t{1}, kChunk - 1, kChunk, 3 * kChunk + 5}) {
        std::string content;
        while (std::int64_t(content.size()) < size)
            content += "a cat ";
        content.resize(std::size_t(size));
        std::string results[2];
        int reads[2] = {0, 0};
        for (const bool shortEnds : {false, true}) {
            std::string error;
            // In ".$", the dot matches the last byte only if the end of the subject is found at
            // the stream's end. The result must therefore close with '>' for every size, including
            // a single "a", which becomes "<a>".
            auto matcher = RegexMatcher::compile("cat|.$", "<$0>", {}, error);
            ASSERT_TRUE(matcher) << error;
            StringSource source(content);
            source.shortEnds = shortEnds;
            source.onRead = [&reads, shortEnds] { ++reads[shortEnds]; };
            StringOutput output(source);
            RegexStreamReplacer(kChunk, 1 << 20).run(source, *matcher, {{}, "<$0>", {}}, output);
            results[shortEnds] = output.opened > 0 ? output.result : content;
        }
        SCOPED_TRACE(std::to_string(size) + " bytes");
        EXPECT_EQ(results[1], results[0]);
        EXPECT_EQ(results[1].back(), '>');
        // For 197 bytes, full reads take four chunks plus an empty read, five in all, while short
        // ends stop at the fifth chunk's 5-byte read, four in all. At 64 bytes the first read is
        // not short, so both take two reads.
        EXPECT_EQ(reads[1] + (size % kChunk != 0 ? 1 : 0), reads[0]);
    }
}

struct Case
{
    const char* content;
    const char* pattern;
    const char* rep;
    const char* expected;
    std::int64_t changes;
};

// Captures, $$, empty matches (perl's rule: none right behind another empty
// one), anchors and look-behind, each at every chunk size so that matches
// and their context straddle chunk ends.
TEST(RegexStreamReplacer, ReplacementsAtEveryChunkSize)
{
    // Take "b*" on "abc": an empty match at 0, then "b" at 1, then an empty match at 2, which is
    // allowed after a non-empty match, then one at 3. That gives "-a--c-" and 4 changes.
    const Case cases[] = {
        {"on 2024-12-10.", "(\\d+)-(\\d+)-(\\d+)", "$3.$2.${1}", "on 10.12.2024.", 1},
        {"ann@x bob@y", "(?<user>\\w+)@(\\w)", "${user} at $2", "ann at x bob at y", 2},
        {"cost 5", "(\\d)", "$$$1 $$1 $", "cost $5 $1 $", 1},
        {"abc", "x*", "-", "-a-b-c-", 4},
        {"abc", "b*", "-", "-a--c-", 4},
        {"l1\nl2\nl3", "(?m)^l", "L", "L1\nL2\nL3", 3},
        {"l1\nl2", "^l", "L", "L1\nl2", 1},
        {"ab ab", "(?<=a)b", "B", "aB aB", 2},
        {"one two", "\\btwo$", "2", "one 2", 1},
        {"no match", "zzz", "y", "no match", 0},
    };
    for (const Case& c : cases) {
        // Chunks of 1 to 3 bytes split every multi-byte match and its look-behind or anchor
        // context.
        for (const std::int64_t chunk : {1, 2, 3, 5, 64}) {
            SCOPED_TRACE(std::string(c.pattern) + " chunk " + std::to_string(chunk));
            const Streamed s = stream(c.content, c.pattern, c.rep, chunk);
            EXPECT_TRUE(s.outcome.status);
            EXPECT_EQ(s.result, c.expected);
            EXPECT_EQ(s.outcome.changes, c.changes);
        }
    }
}

// Any chunk size gives what one window over the whole content gives.
TEST(RegexStreamReplacer, ChunkedEqualsWhole)
{
    std::mt19937 random(21);
    const char* patterns[] = {"a[bc]*d", "(?m)^c+$", "\\bab\\b", "(a|ab)(c|bcd)", "d?"};
    for (int round = 0; round < 200; ++round) {
        // Contents of 0 to 299 bytes from "abcd \n", so line anchors and word boundaries both
        // occur.
        std::string content(random() % 300, ' ');
        for (char& c : content)
            c = "abcd \n"[random() % 6];
        const char* pattern = patterns[round % 5];
        const Streamed whole = stream(content, pattern, "<$0>", 1 << 20);
        // Chunks of 1 to 13 bytes against one 1 MiB window that holds the whole content.
        const Streamed chunked = stream(content, pattern, "<$0>", 1 + round % 13);
        ASSERT_EQ(chunked.result, whole.result) << pattern << " in '" << content << "'";
        ASSERT_EQ(chunked.outcome.changes, whole.outcome.changes);
    }
}

TEST(RegexStreamReplacer, AMatchLongerThanTheLimitFailsTheStream)
{
    const std::string content = "x" + std::string(100, 'a') + "y";
    // The run of 100 'a's fits a 128-byte limit but not a 64-byte one. That failure counts as a
    // search failure, not an output one.
    const Streamed fits = stream(content, "a+", "A", 8, {}, 128);
    EXPECT_EQ(fits.result, "xAy");
    const Streamed tooLong = stream(content, "a+", "A", 8, {}, 64);
    EXPECT_EQ(tooLong.outcome.status.code(), Status::kRegexTooLong);
    EXPECT_FALSE(tooLong.outcome.outputFailed);
    EXPECT_TRUE(isSearchFailure(tooLong.outcome.status));
}

TEST(RegexStreamReplacer, UnicodeCaseBlindMatchesAndPassesInvalidBytes)
{
    // Only the second flag differs from the last call, and only with it set does "É" fold to "é".
    const RegexFlags unicode{true, true, false};
    EXPECT_EQ(stream("ÉCOLE école", "école", "x", 3, unicode).result, "x x");
    // The invalid bytes 0xFF and 0xFE around the match pass through unchanged, while 2-byte chunks
    // cut the two-byte letters apart.
    EXPECT_EQ(stream("\xff"
                     "ÉCOLE\xfe",
                     "é.ole", "x", 2, unicode)
                  .result,
              "\xff"
              "x\xfe");
    // Without Unicode rules only ASCII letters have a case.
    EXPECT_EQ(stream("ÉCOLE école", "école", "x", 3, {true, false, false}).result, "ÉCOLE x");
}

TEST(RegexMatcher, BadExpressionsAndReferencesAreRefusedWithAReason)
{
    const struct
    {
        const char* pattern;
        const char* rep;
        const char* error;
    } cases[] = {
        {"a(b", "", "missing closing parenthesis at offset 3"},
        {"a[", "", "missing terminating ] for character class at offset 2"},
        {"(a)", "$2", "the replacement refers to group '2', which the expression does not have"},
        {"(?<n>a)", "${m}", "the replacement refers to group 'm'"},
        {"a", "${1", "unterminated ${ in the replacement at offset 0"},
    };
    // Compilation must fail, and the error text must contain the expected reason.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(RegexMatcher::compile(c.pattern, c.rep, {}, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(RegexMatcher, APathologicalExpressionHitsTheMatchLimit)
{
    std::string error;
    // Nested repetition before "$" on a long run of 'a's ending in 'b' backtracks until the
    // matcher's limit stops it, reported as Failed with kRegexMatchLimit.
    auto matcher = RegexMatcher::compile("(a+)+$", "", {}, error);
    const std::string line = std::string(100000, 'a') + "b";
    EXPECT_EQ(matcher->find(line.data(), std::int64_t(line.size()), 0, false, false, false),
              RegexFind::Failed);
    EXPECT_EQ(matcher->failure().code(), Status::kRegexMatchLimit);
}

} // namespace
} // namespace quarvel
