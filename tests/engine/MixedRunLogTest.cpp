// The text log of mixed runs, byte for byte: both modes, in place and as
// copies, new output folders, refusals, failures and skipped entries.

#include "tests/support/EngineFixture.h"
#include "tests/support/FaultFileSystem.h"
#include "tests/support/SortedListingFileSystem.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace quarvel::test {
namespace {

using Lines = std::vector<std::string>;

// Interactive, copying and renaming are all on. The fixture's file system is wrapped twice, so
// listings come sorted and chosen operations can be made to fail.
struct MixedRunLogTest : ::testing::Test
{
    MixedRunLogTest()
    {
        f.settings.Interactive = 1;
        f.settings.Copy = 1;
        f.settings.Rename = 1;
    }
    // Absolute paths under the fixture's src/ and out/ folders, as the log prints them.
    std::string src(const std::string& name) const { return f.dir / ("src/" + name); }
    std::string out(const std::string& name) const { return f.dir / ("out/" + name); }

    EngineFixture f;
    // Members are built in declaration order, so sorted wraps f.fs before faulty wraps sorted. A
    // run on faulty sees both the sorted listings and the injected failures.
    SortedListingFileSystem sorted{f.fs};
    FaultFileSystem faulty{sorted};
};

TEST_F(MixedRunLogTest, FileDataRun)
{
    f.dir.write("src/sub/Deep.TXT", "cat");
    f.dir.write("src/a.txt", "cat cat");
    f.dir.write("src/b.txt", "cat");
    f.dir.write("src/c.txt", "no match");
    f.dir.write("src/d.txt", "cat");
    // A FIFO among the files is counted but not read; the log reports it as a skipped special
    // file.
    ASSERT_EQ(::mkfifo(src("e.fifo").c_str(), 0644), 0);
    f.settings.SearchMode = 0;
    f.settings.LowerFile = 1;
    f.settings.LowerExt = 1;
    f.dir.makeDir("out");
    f.settings.Pattern = "cat";
    f.settings.RepPattern = "dog";
    // Deep.TXT: both, creating out/sub/; a.txt: both; b.txt: the rewrite
    // refused, the copy fails; d.txt: the read fails.
    f.window.answers = {ConfirmResult::Yes, ConfirmResult::Yes, ConfirmResult::Yes,
                        ConfirmResult::Yes, ConfirmResult::Yes, ConfirmResult::No,
                        ConfirmResult::Yes};
    // Only the copy of b.txt and the read of d.txt fail; every other operation passes through with
    // Status::ok.
    faulty.failWhen = [this](FsOperation op, const std::string& path) {
        if (op == FsOperation::WriteCopy && path == out("b.txt"))
            return Status::error(ENOSPC);
        if (op == FsOperation::Read && path == src("d.txt"))
            return Status::error(EACCES);
        return Status::ok();
    };
    f.run(faulty);
    // Six files are processed: Deep.TXT, a, b, c, d and the FIFO. Only Deep.TXT and a.txt count as
    // morphed, since b.txt's rewrite was refused and its copy failed.
    EXPECT_EQ(f.logLines(),
              (Lines{
                  "Updated file " + src("sub/deep.txt") + " (1 changes)",
                  "Created directory " + out("sub/"),
                  "Created file " + out("sub/deep.txt") + " (1 changes)",
                  "Updated file " + src("a.txt") + " (2 changes)",
                  "Created file " + out("a.txt") + " (2 changes)",
                  "User cancelled file morph --> " + src("b.txt"),
                  "Failed to create file " + out("b.txt") + ": No space left on device",
                  "Failed to read file " + src("d.txt") + ": Permission denied",
                  "Skipped special file " + src("e.fifo"),
                  "Processed 6 files (*.*).",
                  "Morphed 2 unique files.",
              }));
    // The ENOSPC copy and the EACCES read are the two failures; the user's refusal and the skipped
    // FIFO are not counted.
    EXPECT_EQ(f.state.failures, 2);
}

TEST_F(MixedRunLogTest, FileNameRun)
{
    f.dir.write("src/A.txt", "1");
    f.dir.write("src/B.txt", "2");
    f.dir.write("src/C.txt", "3");
    // c.txt already exists, so renaming C.txt to it fails with File exists while its copy still
    // goes ahead.
    f.dir.write("src/c.txt", "taken");
    f.dir.write("src/D.txt", "4");
    // An earlier copy in out/ makes D.txt's copy fail with File exists rather than overwrite it.
    f.dir.write("out/d.txt", "an earlier copy");
    f.settings.SearchMode = 1;
    f.settings.LowerFile = 1;
    // A.txt: renamed and copied (out/ exists); B.txt: the rename refused, then
    // Yes All; C.txt: the rename fails (c.txt is taken), its copy goes ahead;
    // D.txt: the copy finds an earlier one.
    f.window.answers = {ConfirmResult::Yes, ConfirmResult::Yes, ConfirmResult::No,
                        ConfirmResult::YesAll};
    // Runs on sorted alone: no faults are injected, and both failures come from files already on
    // disk.
    f.run(sorted);
    // Five files processed (c.txt included), four morphed. B.txt's copy keeps its source name,
    // since its rename was refused.
    EXPECT_EQ(f.logLines(),
              (Lines{
                  "Renamed " + src("A.txt") + " --> " + src("a.txt"),
                  "Copied " + src("a.txt") + " --> " + out("a.txt"),
                  "User cancelled file morph --> " + src("B.txt"),
                  "User confirmed all operations",
                  "Copied " + src("B.txt") + " --> " + out("b.txt"),
                  "Failed to rename " + src("C.txt") + " --> " + src("c.txt") + ": File exists",
                  "Copied " + src("C.txt") + " --> " + out("c.txt"),
                  "Renamed " + src("D.txt") + " --> " + src("d.txt"),
                  "Failed to copy " + src("d.txt") + " --> " + out("d.txt") + ": File exists",
                  "Processed 5 files (*.*).",
                  "Morphed 4 unique files.",
              }));
    // Answering YesAll leaves Interactive at 0 in the settings after the run.
    EXPECT_EQ(f.settings.Interactive, 0);
}

} // namespace
} // namespace quarvel::test
