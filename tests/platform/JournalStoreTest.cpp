// Starting a journal drops the older ones: renamed aside at once, removed
// while the run goes on, gone once the store ends; a journal that a run or
// an undo holds stays, and one left aside by a killed run goes too.
#include "platform/JournalStore.h"

#include "tests/support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace quarvel::test {
namespace {

using Names = std::vector<std::string>;

std::string runName(const OpenJournal& journal)
{
    return JournalStore::runName(journal);
}

TEST(JournalStore, OlderJournalsAreDroppedExceptOneInUse)
{
    TempDir dir;
    const std::string state = dir / "state/";
    OpenJournal old, held, fresh;
    {
        JournalStore store(state);
        ASSERT_TRUE(store.create(old));
        old.file.reset(); // its run ended: unlocked
    }
    dir.write("state/drop-killed/kept-1", "left aside by a killed run");
    JournalStore holding(state);
    ASSERT_TRUE(holding.create(held)); // still locked, as during an undo
    {
        JournalStore store(state);
        ASSERT_TRUE(store.create(fresh));
        // At once: the old journal's name is gone, whatever is left to remove.
        EXPECT_FALSE(dir.exists("state/" + runName(old)));
    }
    Names left{"last", runName(held), runName(fresh)};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(dir.list("state"), left);
    EXPECT_EQ(dir.list("state/" + runName(held)), Names{JournalStore::kEntryFile});
}

} // namespace
} // namespace quarvel::test
