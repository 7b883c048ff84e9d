/*
 * Checks that ReplacedOutput, with each Gathering mode, writes matched replacements, the unchanged
 * text around them and text in front and behind to a StreamOutput in source order. Each test calls
 * start, then beginReplacement, add and endReplacement once per match, then finish, and reads
 * outcome() at the end. CountingOutput wraps the string output to record the largest single write,
 * so the first test can bound how much each mode hands over at once. The last test makes one
 * output call fail and checks that outcome() reports its errno and marks the failure as the
 * output's.
 */
#include "engine/stream/ReplacedOutput.h"

#include "tests/bytebuffer/StringStreams.h"

#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <string>

namespace quarvel {
namespace {

using Gathering = ReplacedOutput::Gathering;
using test::StringOutput;
using test::StringSource;

// Notes the largest write, in pieces and in bytes.
class CountingOutput : public StringOutput
{
public:
    using StringOutput::StringOutput;
    Status write(std::span<const std::string_view> pieces) override
    {
        // The bytes a write adds are measured as the growth of result, so a failing write, which
        // appends nothing, counts zero bytes.
        const std::size_t before = result.size();
        const Status written = StringOutput::write(pieces);
        // Recorded even when the write fails, since the piece count is known before the result.
        mostPieces = std::max(mostPieces, pieces.size());
        mostBytes = std::max(mostBytes, result.size() - before);
        return written;
    }
    std::size_t mostPieces = 0;
    std::size_t mostBytes = 0;
};

class Replaced : public ::testing::TestWithParam<Gathering>
{
};

// The lambda names each instance after its Gathering value, giving
// Replaced/ResultComesOutInOrderWhateverItsSize/Refers and .../Copies.
INSTANTIATE_TEST_SUITE_P(Gatherings, Replaced,
                         ::testing::Values(Gathering::Refers, Gathering::Copies),
                         [](const auto& info) {
                             return info.param == Gathering::Refers ? "Refers" : "Copies";
                         });

// The prefix that left the window is copied by offset; every byte of the
// source in the window is replaced by "<>" (more pieces, and more copied
// text, than one write takes); text goes in front and behind.
TEST_P(Replaced, ResultComesOutInOrderWhateverItsSize)
{
    // An 8-byte prefix plus a million bytes; the window at 55 covers offsets 8 to 15, so bytes 0
    // to 7 lie before it.
    const std::string content(8 + 1000000, 'x');
    StringSource source(content);
    CountingOutput output(source);
    ReplacedOutput::Storage storage;
    ReplacedOutput replaced(output, GetParam(), storage);
    const SourceWindow window{content.data() + 8, 8};
    const StreamRules rules{"x", "<>", {}, true, true};

    ASSERT_TRUE(replaced.start(rules));
    // Replaces the byte at each even offset from 8 and leaves the odd one after it, giving
    // (1000008 - 8) / 2 = 500000 replacements.
    for (std::int64_t at = 8; at < std::int64_t(content.size()); at += 2) {
        ASSERT_TRUE(replaced.beginReplacement(at, window) && replaced.add("<>"));
        ASSERT_TRUE(replaced.endReplacement(at + 1));
    }
    ASSERT_TRUE(replaced.finish(rules, std::int64_t(content.size()), window));

    // Prepended "<>", the 8-byte prefix, one "<>x" per replaced pair, then the appended "<>".
    std::string expected = "<>" + content.substr(0, 8);
    for (std::size_t i = 8; i < content.size(); i += 2)
        expected += "<>x";
    EXPECT_EQ(output.result, expected + "<>");
    // Equals the loop's 500000 replacements; here the text in front and behind adds nothing to the
    // count.
    EXPECT_EQ(replaced.outcome().changes, 500000);
    EXPECT_EQ(output.opened, 1);
    if (GetParam() == Gathering::Refers) {
        EXPECT_LE(output.mostPieces, ReplacedOutput::kMaxPieces);
    } else {
        // Written as it reaches kFlushAt: one replacement adds 3 bytes at most.
        EXPECT_EQ(output.mostPieces, 1u);
        EXPECT_LT(output.mostBytes, ReplacedOutput::kFlushAt + 3);
    }
}

// Text in front or behind counts as one change; without it and without a
// replacement the output is never opened.
TEST_P(Replaced, ChangesWithoutReplacements)
{
    const std::string content = "abc";
    // An empty window at the start of the content, with no replacement made between start and
    // finish.
    const SourceWindow window{content.data(), 0};
    for (const bool prepend : {false, true}) {
        for (const bool append : {false, true}) {
            StringSource source(content);
            StringOutput output(source);
            ReplacedOutput::Storage storage;
            ReplacedOutput replaced(output, GetParam(), storage);
            const StreamRules rules{"z", "+", {}, prepend, append};
            ASSERT_TRUE(replaced.start(rules) && replaced.finish(rules, 3, window));
            const bool changed = prepend || append;
            EXPECT_EQ(replaced.outcome().changes, changed ? 1 : 0);
            EXPECT_EQ(output.opened, changed ? 1 : 0);
            if (changed) {
                EXPECT_EQ(output.result,
                          std::string(prepend ? "+" : "") + content + (append ? "+" : ""));
            }
        }
    }
}

TEST_P(Replaced, OutputFailuresNameTheOutputSide)
{
    const std::string content(100, 'x');
    const SourceWindow window{content.data() + 50, 50};
    // Each case pairs the StringOutput call made to fail with the errno it then returns.
    const struct
    {
        const char* failing;
        int code;
    } cases[] = {{"open", EACCES}, {"write", ENOSPC}, {"copy", EXDEV}};
    for (const auto& c : cases) {
        StringSource source(content);
        StringOutput output(source);
        output.failing = c.failing;
        ReplacedOutput::Storage storage;
        ReplacedOutput replaced(output, GetParam(), storage);
        const StreamRules rules{"x", "y", {}, false, false};
        // The && chain stops at the first false, so outcome() must still hold the errno of
        // whichever call met the failing side.
        const bool done = replaced.beginReplacement(60, window) && replaced.add("y") &&
                          replaced.endReplacement(61) && replaced.finish(rules, 100, window);
        EXPECT_FALSE(done) << c.failing;
        EXPECT_EQ(replaced.outcome().status.code(), c.code);
        EXPECT_TRUE(replaced.outcome().outputFailed);
    }
}

} // namespace
} // namespace quarvel
