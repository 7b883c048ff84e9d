/*
 * Checks the path helpers through fixed cases. normalizedFolder merges repeated separators, drops
 * "." parts and ends with one slash, and it leaves ".." unresolved. isStrictlyInside compares the
 * normalized forms, and folderHolding yields the parent of a file or folder path.
 */
#include "platform/Path.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace quarvel {
namespace {

TEST(PathTest, NormalizedFolderCollapsesSeparatorsAndDropsDotsKeepingRelativePathsRelative)
{
    // For example "." and "./" normalize to the empty string rather than "./", and "a/.." keeps
    // its ".." part as "a/../".
    const std::pair<const char*, const char*> cases[] = {
        {"/a//b/./c", "/a/b/c/"}, {"/", "/"}, {"//", "/"}, {"a", "a/"},     {"./a", "a/"},
        {"././a//./b/", "a/b/"},  {".", ""},  {"./", ""},  {"/./a", "/a/"}, {"a/..", "a/../"},
    };
    for (const auto& [path, normalized] : cases)
        EXPECT_EQ(normalizedFolder(path), normalized) << path;
}

TEST(PathTest, StrictlyInsideComparesNormalizedFolders)
{
    EXPECT_TRUE(isStrictlyInside("./src/out", "src"));
    EXPECT_TRUE(isStrictlyInside("out", "."));
    EXPECT_TRUE(isStrictlyInside("/a/b//c/", "/a/b"));
    // A folder is never strictly inside itself, even when the two spellings differ.
    EXPECT_FALSE(isStrictlyInside("./src", "src/"));
    // Sharing a text prefix is not enough: "/srcx" is not a folder under "/src".
    EXPECT_FALSE(isStrictlyInside("/srcx/out", "/src"));
    EXPECT_FALSE(isStrictlyInside("src/out", "/src")); // one relative, one absolute
}

TEST(PathTest, FolderHoldingAFileOrAFolder)
{
    EXPECT_EQ(folderHolding("a/b/f"), "a/b/");
    EXPECT_EQ(folderHolding("a/b/c/"), "a/b/");
    EXPECT_EQ(folderHolding("/out//"), "/");
    // A relative path with one part has no written parent, so its holder is "." rather than empty.
    EXPECT_EQ(folderHolding("out/"), ".");
    EXPECT_EQ(folderHolding("/"), "/");
}

} // namespace
} // namespace quarvel
