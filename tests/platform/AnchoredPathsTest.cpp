// Below the anchors no path passes through a link: a folder of the tree
// swapped for a link to another folder fails every operation through it,
// and the folder it points to is never touched.
#include "platform/PosixFileSystem.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace quarvel {
namespace {

using test::TempDir;
using Names = std::vector<std::string>;

class AnchoredPathsTest : public ::testing::Test
{
protected:
    // tree/real/file.txt, tree/sub -> outside (a link put where a folder
    // was), outside/file.txt; the tree anchored through a link to it.
    void SetUp() override
    {
        dir.write("tree/real/file.txt", "tree");
        dir.write("outside/file.txt", "outside");
        ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / "tree/sub").c_str()), 0);
        ASSERT_EQ(::symlink((dir / "tree").c_str(), (dir / "typed").c_str()), 0);
        fs.anchorFolders({dir / "typed/"});
    }
    void TearDown() override { fs.anchorFolders({}); }

    std::string tree(const std::string& relative) const { return dir / "typed/" + relative; }

    TempDir dir;
    PosixFileSystem fs;
};

TEST_F(AnchoredPathsTest, EveryOperationThroughALinkedFolderIsRefused)
{
    test::StringSink sink;
    std::vector<DirEntry> entries;
    std::unique_ptr<StagedContent> staged;
    std::unique_ptr<OpenedContent> opened;
    const std::string file = tree("sub/file.txt");
    const std::vector<std::function<Status()>> operations = {
        [&] { return fs.readFile(file, true, sink); },
        [&] { return fs.openContent(file, true, opened); },
        [&] { return fs.listFolder(tree("sub/"), "*", entries); },
        [&] { return fs.rewriteFile(file, file, "escaped"); },
        [&] { return fs.stageRewrite(file, file, staged); },
        [&] { return fs.writeCopy(tree("real/file.txt"), file, "escaped"); },
        [&] { return fs.stageCopy(tree("real/file.txt"), tree("sub/new.txt"), staged); },
        [&] { return fs.copyFileNoReplace(tree("real/file.txt"), tree("sub/new.txt")); },
        [&] { return fs.moveNoReplace(file, tree("moved.txt")); },
        [&] { return fs.moveNoReplace(tree("real/file.txt"), tree("sub/new.txt")); },
        [&] { return fs.removeFile(file); },
        [&] { return fs.createFolder(tree("sub/new/")); },
    };
    for (std::size_t i = 0; i < operations.size(); ++i)
        EXPECT_EQ(operations[i]().code(), Status::kIsSymbolicLink) << "operation " << i;
    EXPECT_FALSE(fs.entryState(file).exists);
    EXPECT_EQ(dir.list("outside"), Names{"file.txt"});
    EXPECT_EQ(dir.read("outside/file.txt"), "outside");

    // The entry's own link is each call's to follow or not, as without anchors.
    EXPECT_TRUE(fs.folderExists(tree("sub/")));
    EXPECT_TRUE(fs.entryState(tree("sub")).exists);
    ASSERT_TRUE(fs.listFolder(tree(""), "*", entries));
    EXPECT_EQ(entries.size(), 4u); // ".", "..", real, sub
}

TEST_F(AnchoredPathsTest, AListedFolderIsWorkedInWhateverTakesItsNameLater)
{
    std::vector<DirEntry> entries;
    ASSERT_TRUE(fs.listFolder(tree("real/"), "*", entries));
    ASSERT_EQ(::rename((dir / "tree/real").c_str(), (dir / "tree/moved").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / "tree/real").c_str()), 0);

    ASSERT_TRUE(fs.rewriteFile(tree("real/file.txt"), tree("real/file.txt"), "rewritten"));
    EXPECT_EQ(dir.read("tree/moved/file.txt"), "rewritten");
    EXPECT_EQ(dir.read("outside/file.txt"), "outside");
}

TEST_F(AnchoredPathsTest, WithoutAnchorsPathsAreResolvedAsTheySay)
{
    fs.anchorFolders({});
    test::StringSink sink;
    ASSERT_TRUE(fs.readFile(tree("sub/file.txt"), false, sink));
    EXPECT_EQ(sink.content, "outside");

    // An anchor that cannot be opened fails the paths below it, even once
    // the folder is there: anchors are resolved when they are set.
    fs.anchorFolders({dir / "later/"});
    dir.write("later/file.txt", "later");
    EXPECT_EQ(fs.readFile(dir / "later/file.txt", false, sink).code(), ENOENT);
}

} // namespace
} // namespace quarvel
