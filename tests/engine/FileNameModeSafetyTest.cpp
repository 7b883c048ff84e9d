/*
 * Tests of file-name mode run through the FileNameModeTest fixture, whose member `f` holds
 * settings, the test folder, the window, the run state and the log helpers. They check that
 * renames and copies never replace an existing entry, that each failed operation logs the system's
 * error text and the run goes on, and that a new name always stays inside its folder. Special
 * files and symbolic links are renamed as names but not copied or followed. Most tests use the
 * fixture's run(); one calls f.run() directly to keep the file system's own listing order.
 */
#include "tests/engine/FileNameModeFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quarvel::test {
namespace {

using Lines = std::vector<std::string>;

// PatternCase makes "B.txt" no match for "A"; "A.txt" would become "B.txt", which exists, so that
// rename fails while "CA.txt" still becomes "CB.txt".
TEST_F(FileNameModeTest, RenameNeverReplacesAFileAndTheRunGoesOn)
{
    f.dir.write("src/A.txt", "a");
    f.dir.write("src/B.txt", "b");
    f.dir.write("src/CA.txt", "c");
    f.settings.Pattern = "A";
    f.settings.RepPattern = "B";
    f.settings.Replace = 1;
    f.settings.PatternCase = 1;
    f.settings.Rename = 1;
    run();

    EXPECT_EQ(f.operationLines(),
              (Lines{"Failed to rename " + src("A.txt") + " --> " + src("B.txt") + ": File exists",
                     "Renamed " + src("CA.txt") + " --> " + src("CB.txt")}));
    EXPECT_EQ(f.dir.read("src/A.txt"), "a");
    EXPECT_EQ(f.dir.read("src/B.txt"), "b");
    EXPECT_EQ(summaryLine(0), "Morphed 1 unique file.");
    ASSERT_EQ(f.window.summaries.size(), 1u);
    // The failure also shows in the summary given to the window.
    EXPECT_NE(f.window.summaries[0].find("1 operation failed"), std::string::npos);
}

TEST_F(FileNameModeTest, RenameFailureCarriesTheSystemsReason)
{
    f.dir.write("src/long", "x");
    f.settings.Pattern = "long";
    // 256 bytes is one more than a single name allows, so the rename returns the system's "File
    // name too long" text.
    f.settings.RepPattern = std::string(256, 'n');
    f.settings.Replace = 1;
    f.settings.Rename = 1;
    run();

    EXPECT_EQ(f.operationLines(), (Lines{"Failed to rename " + src("long") + " --> " +
                                         src(std::string(256, 'n')) + ": File name too long"}));
    EXPECT_EQ(f.dir.read("src/long"), "x");
    EXPECT_EQ(summaryLine(0), "Morphed 0 unique files.");
}

// Rename is not set, so only the copy is tried, and it fails because "out/a.txt" already exists.
TEST_F(FileNameModeTest, CopyNeverOverwritesAFileInTheOutputTree)
{
    f.dir.write("src/A.TXT", "new");
    f.dir.write("out/a.txt", "old");
    f.settings.LowerFile = 1;
    f.settings.Copy = 1;
    run();

    EXPECT_EQ(f.operationLines(),
              (Lines{"Failed to copy " + src("A.TXT") + " --> " + out("a.txt") + ": File exists"}));
    EXPECT_EQ(f.dir.read("out/a.txt"), "old");
    EXPECT_EQ(summaryLine(0), "Morphed 0 unique files.");
}

TEST_F(FileNameModeTest, CaseOnlyRenamesWorkAndTwoNamesMappingToOneKeepBothFiles)
{
    f.dir.write("src/README.TXT", "readme");
    f.dir.write("src/A.txt", "first");
    f.dir.write("src/a.TXT", "second");
    f.settings.LowerFile = 1;
    f.settings.Rename = 1;
    run();

    // Sorted order is "A.txt", "README.TXT", "a.TXT": the case-only rename of "A.txt" succeeds and
    // takes "a.txt", so "a.TXT" can no longer be renamed to it.
    EXPECT_EQ(
        f.operationLines(),
        (Lines{"Renamed " + src("A.txt") + " --> " + src("a.txt"),
               "Renamed " + src("README.TXT") + " --> " + src("readme.txt"),
               "Failed to rename " + src("a.TXT") + " --> " + src("a.txt") + ": File exists"}));
    EXPECT_EQ(f.dir.list("src"), (Lines{"a.TXT", "a.txt", "readme.txt"}));
    EXPECT_EQ(f.dir.read("src/a.txt"), "first");
    EXPECT_EQ(f.dir.read("src/a.TXT"), "second");
    EXPECT_EQ(summaryLine(0), "Morphed 2 unique files.");
}

// A folder on a disk file system: renaming entries while a listing of a
// large folder is under way returns some of them again on ext4, which tmpfs
// does not show.
class DiskFolder
{
public:
    // mkdtemp fills in the six X characters and creates the folder; the trailing slash lets names
    // be appended directly to path().
    DiskFolder()
    {
        char pattern[] = "/var/tmp/quarvel-names-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = std::string(pattern) + "/";
    }
    ~DiskFolder()
    {
        // The error code is ignored so a failed cleanup cannot throw from the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

TEST_F(FileNameModeTest, FilesRenamedDuringTheRunAreNotPickedUpAgain)
{
    // Enough entries to make the folder large, as the DiskFolder comment needs.
    constexpr int kFiles = 2000;
    DiskFolder disk;
    // Hard links to one file: as many folder entries as separate files give,
    // without allocating an inode each, which keeps the test fast.
    const std::string seed = disk.path() + "seed";
    const std::string tree = disk.path() + "tree/";
    std::FILE* file = std::fopen(seed.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    ASSERT_EQ(::mkdir(tree.c_str(), 0755), 0);
    std::set<std::string> expected;
    for (int i = 0; i < kFiles; ++i) {
        const std::string name = "a" + std::to_string(i);
        ASSERT_EQ(::link(seed.c_str(), (tree + name).c_str()), 0);
        // Each name "aN" must end up as "aaN" exactly; a file listed again after its rename would
        // become "aaaN" or longer and break both the line count and this set.
        expected.insert("a" + name);
    }
    f.settings.StartDir = tree;
    f.settings.Pattern = "a";
    f.settings.RepPattern = "aa";
    f.settings.Replace = 1;
    f.settings.PatternCase = 1;
    f.settings.Rename = 1;
    f.run(); // the real listing order, not a sorted one

    const Lines lines = f.operationLines();
    EXPECT_EQ(lines.size(), std::size_t{kFiles});
    EXPECT_TRUE(std::all_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("Renamed "); }));
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(tree))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(f.state.filesProcessed, kFiles);
    EXPECT_EQ(summaryLine(0), "Morphed 2000 unique files.");
}

TEST_F(FileNameModeTest, ReplacementNeverMovesAFileOutOfItsFolder)
{
    f.dir.write("src/name.txt", "n");
    f.dir.write("src/gone", "g");
    f.dir.makeDir("out");
    f.settings.Pattern = "name";
    // "../up.txt" would put the file in the parent folder, so both the rename and the copy are
    // refused with "Invalid argument" and nothing appears there.
    f.settings.RepPattern = "../up";
    f.settings.Replace = 1;
    f.settings.PatternCase = 1;
    f.settings.Rename = 1;
    f.settings.Copy = 1;
    run();

    // Sorted, "gone" comes first; it has no match and is copied under its own name.
    EXPECT_EQ(f.operationLines(), (Lines{"Copied " + src("gone") + " --> " + out("gone"),
                                         "Failed to rename " + src("name.txt") + " --> " +
                                             src("../up.txt") + ": Invalid argument",
                                         "Failed to copy " + src("name.txt") + " --> " +
                                             out("../up.txt") + ": Invalid argument"}));
    EXPECT_FALSE(f.dir.exists("up.txt"));
    EXPECT_EQ(f.dir.read("src/name.txt"), "n");

    // A replacement that leaves no name at all names the folder itself.
    f.settings.Pattern = "gone";
    f.settings.RepPattern = "";
    // "name.txt" has no match now and its earlier copy failed, so it is copied this time.
    run();
    EXPECT_EQ(f.operationLines(),
              (Lines{"Failed to rename " + src("gone") + " --> " + src() + ": Invalid argument",
                     "Failed to copy " + src("gone") + " --> " + out() + ": Invalid argument",
                     "Copied " + src("name.txt") + " --> " + out("name.txt")}));
    EXPECT_EQ(f.dir.read("src/gone"), "g");
}

TEST_F(FileNameModeTest, SpecialFilesAreRenamedButNeverCopied)
{
    // Both fifos are renamed when their names match, and skipped when the copy step reaches them.
    ASSERT_EQ(::mkfifo((f.dir / "src/PIPE").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((f.dir / "src/fifo").c_str(), 0644), 0);
    f.dir.makeDir("out");
    f.settings.Pattern = "P";
    f.settings.RepPattern = "Q";
    f.settings.Replace = 1;
    f.settings.Rename = 1;
    f.settings.Copy = 1;
    run();

    // The skip line uses the new name, since the copy step sees the entry after its rename.
    EXPECT_EQ(f.operationLines(), (Lines{"Renamed " + src("PIPE") + " --> " + src("Qipe"),
                                         "Skipped special file " + src("Qipe"),
                                         "Skipped special file " + src("fifo")}));
    EXPECT_EQ(f.dir.list("out"), Lines{});
    EXPECT_EQ(f.state.failures, 0);
    // Skips are not failures, and both fifos count as processed files.
    EXPECT_EQ(f.state.filesProcessed, 2);
    EXPECT_EQ(summaryLine(0), "Morphed 1 unique file.");
}

TEST_F(FileNameModeTest, SymbolicLinksAreRenamedAsNames)
{
    f.dir.write("outside/Target.TXT", "t");
    ASSERT_EQ(::symlink((f.dir / "outside/Target.TXT").c_str(), (f.dir / "src/LINK.TXT").c_str()),
              0);
    ASSERT_EQ(::symlink((f.dir / "outside").c_str(), (f.dir / "src/DIRLINK").c_str()), 0);
    f.settings.LowerFile = 1;
    f.settings.Rename = 1;
    run();

    EXPECT_EQ(f.operationLines(),
              (Lines{"Renamed " + src("DIRLINK") + " --> " + src("dirlink"),
                     "Renamed " + src("LINK.TXT") + " --> " + src("link.txt")}));
    // The link's target text is unchanged, and the file it points to keeps its upper-case name.
    EXPECT_EQ(std::filesystem::read_symlink(f.dir / "src/link.txt").string(),
              f.dir / "outside/Target.TXT");
    EXPECT_EQ(f.dir.list("outside"), (Lines{"Target.TXT"}));
}

} // namespace
} // namespace quarvel::test
