/*
 * Table-driven checks of SkipRules::reasonFor. Each case builds a selection from its exclude globs
 * and version-control flag, an entry that is a folder or a regular file, and the entry's folder
 * relative to the start folder, then expects one skip reason. Three suites cover version-control
 * names, the undo data folder named after the effective user id, and exclude globs.
 */
#include "engine/run/SkipRules.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace quarvel {
namespace {

struct SkipCase
{
    std::vector<std::string> globs;
    std::string relative; // the entry's folder below the start folder
    std::string name;
    bool folder;
    SkipReason reason;
    // Off by default, so version-control names are skipped unless a case turns this on.
    bool includeVcs = false;
};

class SkipRulesTest : public ::testing::TestWithParam<SkipCase>
{
};

TEST_P(SkipRulesTest, DecidesWhatIsLeftAlone)
{
    const SkipCase& c = GetParam();
    FileSelection selection;
    selection.includeVcs = c.includeVcs;
    selection.exclude = c.globs;
    const DirEntry entry{c.name, c.folder ? EntryType::Directory : EntryType::Regular};
    EXPECT_EQ(SkipRules(selection).reasonFor(c.relative, entry), c.reason);
}

constexpr SkipReason kVcs = SkipReason::VersionControl;
constexpr SkipReason kExcluded = SkipReason::Excluded;
constexpr SkipReason kNone = SkipReason::None;

// Names match exactly and by case; .git counts as a file as well as a folder, and the last case
// shows that includeVcs lets it through.
INSTANTIATE_TEST_SUITE_P(
    VersionControl, SkipRulesTest,
    ::testing::Values(SkipCase{{}, "", ".git", true, kVcs},
                      SkipCase{{}, "a/b/", ".svn", true, kVcs},
                      SkipCase{{}, "", "_darcs", true, kVcs}, SkipCase{{}, "", "CVS", true, kVcs},
                      SkipCase{{}, "", "cvs", true, kNone},  // exact names only
                      SkipCase{{}, "", ".git", false, kVcs}, // a worktree's link
                      SkipCase{{}, "", ".hg", false, kNone},
                      SkipCase{{}, "", ".gitignore", false, kNone},
                      SkipCase{{}, "", ".git", true, kNone, true}));

// The user's undo data folder at the top of a mount is always left alone.
INSTANTIATE_TEST_SUITE_P(
    UndoData, SkipRulesTest,
    ::testing::Values(
        SkipCase{
            {}, "", ".quarvel-" + std::to_string(::geteuid()), true, SkipReason::UndoData, true},
        SkipCase{{}, "", ".quarvel-" + std::to_string(::geteuid() + 1), true, kNone, true}));

// Globs are case-sensitive and matched against the relative folder plus the name. A glob with a
// slash is anchored at the start folder, a leading slash anchors a bare name there, a trailing
// slash matches folders only, and an exclude applies even when includeVcs is set.
INSTANTIATE_TEST_SUITE_P(
    Globs, SkipRulesTest,
    ::testing::Values(SkipCase{{"*.o"}, "deep/down/", "a.o", false, kExcluded},
                      SkipCase{{"*.O"}, "", "a.o", false, kNone}, // case counts
                      SkipCase{{"[ab].txt"}, "", "b.txt", false, kExcluded},
                      SkipCase{{"src/*.o"}, "src/", "a.o", false, kExcluded},
                      SkipCase{{"src/*.o"}, "x/src/", "a.o", false, kNone},
                      SkipCase{{"a/*"}, "a/b/", "c", false, kNone}, // "*" stops at "/"
                      SkipCase{{"/gen"}, "", "gen", true, kExcluded},
                      SkipCase{{"/gen"}, "a/", "gen", true, kNone},
                      SkipCase{{"gen/"}, "a/", "gen", true, kExcluded},
                      SkipCase{{"gen/"}, "", "gen", false, kNone}, // folders only
                      SkipCase{{"*"}, "", ".git", true, kExcluded, true}));

} // namespace
} // namespace quarvel
