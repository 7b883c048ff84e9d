// Changes of chained rules told as changes of the source: for random
// contents and random rules, applying the composed changes to the source
// gives what applying each rule's changes in turn gives, and the composed
// changes are in source order without overlaps.
#include "engine/stream/ChainedChanges.h"

#include <gtest/gtest.h>
#include <random>

namespace quarvel::test {
namespace {

using Changes = std::vector<ChainedChanges::Change>;

std::string applied(const std::string& content, const Changes& changes)
{
    std::string result;
    std::int64_t at = 0;
    for (const auto& change : changes) {
        result.append(content, at, change.start - at);
        result += change.replacement;
        at = change.end;
    }
    return result + content.substr(at);
}

// Random changes in order over a content of `size` bytes: replacements,
// deletions and insertions (start == end), now and then side by side.
Changes randomChanges(std::mt19937& rng, std::int64_t size)
{
    Changes changes;
    std::int64_t at = 0;
    while (true) {
        at += std::uniform_int_distribution<std::int64_t>(0, 4)(rng);
        if (at > size)
            return changes;
        const std::int64_t end = std::min(size, at + std::uniform_int_distribution<int>(0, 3)(rng));
        const std::string text(std::uniform_int_distribution<std::size_t>(0, 3)(rng),
                               static_cast<char>('A' + changes.size() % 26));
        changes.push_back({at, end, text});
        at = end;
    }
}

TEST(ChainedChanges, ComposedChangesGiveTheChainsResult)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        const std::string source(std::uniform_int_distribution<std::size_t>(0, 20)(rng), 's');
        std::string expected = source;
        Changes composed;
        for (int rule = 0; rule < 3; ++rule) {
            const Changes next = randomChanges(rng, std::ssize(expected));
            expected = applied(expected, next);
            composed =
                rule == 0 ? next : ChainedChanges::compose(composed, std::ssize(source), next);
        }
        ASSERT_EQ(applied(source, composed), expected) << "round " << round;
        for (std::size_t i = 0; i < composed.size(); ++i) {
            ASSERT_LE(composed[i].start, composed[i].end);
            if (i > 0) {
                ASSERT_LE(composed[i - 1].end, composed[i].start);
            }
        }
    }
}

} // namespace
} // namespace quarvel::test
