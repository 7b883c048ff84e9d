// Starting a journal drops the older ones: the last one's folder taken
// over, the others renamed aside at once, removed while the run goes on,
// gone once the store ends; a journal that a run or an undo holds stays,
// and one left aside by a killed run goes too.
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
    OpenJournal older, last, held, fresh;
    {
        JournalStore store(state);
        ASSERT_TRUE(store.create(older));
        ASSERT_TRUE(store.create(last)); // the older one is held: a folder of its own
        EXPECT_NE(runName(last), runName(older));
        older.file.reset(); // their runs ended: unlocked
        last.file.reset();
    }
    dir.write("state/drop-killed/kept-1", "left aside by a killed run");
    JournalStore holding(state);
    ASSERT_TRUE(holding.create(held)); // the last one taken over, and still locked
    EXPECT_EQ(runName(held), runName(last));
    {
        JournalStore store(state);
        ASSERT_TRUE(store.create(fresh));
        // At once: the older journal's name is gone, whatever is left to remove.
        EXPECT_FALSE(dir.exists("state/" + runName(older)));
    }
    Names left{"last", runName(held), runName(fresh)};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(dir.list("state"), left);
    EXPECT_EQ(dir.list("state/" + runName(held)), Names{JournalStore::kEntryFile});
}

// The last run's folder serves the next run: its entries are cut at once,
// its kept files go, and the new run numbers its own after theirs. One that
// kept files on another file system, or whose journal is long, is dropped
// as a whole instead.
TEST(JournalStore, TheLastJournalIsTakenOverUnlessItKeptFilesElsewhereOrIsLong)
{
    for (const std::string last : {"short", "away", "long"}) {
        TempDir dir;
        const std::string state = dir / "state/";
        OpenJournal previous, next;
        {
            JournalStore store(state);
            ASSERT_TRUE(store.create(previous));
        }
        const std::string folder = "state/" + runName(previous) + "/";
        const std::string entries = last == "long" ? std::string(100000, 'x') + "\n" : "an entry\n";
        dir.write(folder + JournalStore::kEntryFile, entries);
        dir.write(folder + "kept-1", "old");
        dir.write(folder + "kept-12", "old");
        dir.write(folder + "anchors", "/start");
        if (last == "away")
            dir.write(folder + JournalStore::kAwayFile, "");
        previous.file.reset();
        {
            JournalStore store(state);
            ASSERT_TRUE(store.create(next));
        }
        if (last != "short") {
            EXPECT_NE(runName(next), runName(previous)) << last;
            EXPECT_FALSE(dir.exists(folder)) << last;
            continue;
        }
        EXPECT_EQ(runName(next), runName(previous));
        EXPECT_EQ(next.keptInUse, 12);
        EXPECT_EQ(dir.read(folder + JournalStore::kEntryFile), "");
        EXPECT_EQ(dir.list(folder), (Names{"anchors", JournalStore::kEntryFile}));
    }
}

} // namespace
} // namespace quarvel::test
