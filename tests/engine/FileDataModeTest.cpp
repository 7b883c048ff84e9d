/*
 * Tests of file-data mode run through the FileDataTest fixture: each test sets fields on
 * `settings`, writes files with `dir`, calls run() or runSorted(), then checks file content and
 * metadata, the log through operationLines(), logLines() and summaryMorphed(), and the `state`
 * counters. The tests rely on the fixture's settings replacing "cat" by "dog" and rewriting files
 * in place unless told otherwise. Settings carry over between runs within one test, while the log
 * lines checked after each run hold that run only. runSorted() is used wherever the order of log
 * lines depends on the order of files.
 */
#include "report/LogEntry.h"
#include "tests/engine/FileDataModeFixture.h"

#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace quarvel::test {
namespace {

using Lines = std::vector<std::string>;

TEST_F(FileDataTest, FileWithoutMatchIsCountedButNeitherWrittenNorLogged)
{
    settings.Replace = 1;
    settings.Append = 1; // ignored while "Replace pattern with" is on
    dir.write("src/a.txt", "no match here");
    // Taken before the run, so a rewrite that put a new file at this path would show up as a
    // different inode.
    const ino_t before = inode(src("a.txt"));
    run();
    EXPECT_EQ(operationLines(), Lines{});
    // A file with no match is still counted as processed, yet adds no operation line and is not
    // morphed.
    EXPECT_EQ(logLines(), (Lines{"Processed 1 files (*.*).", "Morphed 0 unique files."}));
    EXPECT_EQ(inode(src("a.txt")), before) << "an unchanged file must not be rewritten";
    EXPECT_EQ(dir.read("src/a.txt"), "no match here");
}

// "Replace" is left at the fixture's value here, and the two occurrences give a count of 2.
TEST_F(FileDataTest, ReplacementsAreWrittenAndCountedWhateverReplaceSays)
{
    dir.write("src/a.txt", "a cat and a cat");
    run();
    EXPECT_EQ(dir.read("src/a.txt"), "a dog and a dog");
    EXPECT_EQ(logLines(), (Lines{"Updated file " + src("a.txt") + " (2 changes)",
                                 "Processed 1 files (*.*).", "Morphed 1 unique file."}));
}

// The change count is the number of replacements; with none, an active prepend or append counts as
// 1, even when it inserts nothing. Worked case: "body" with "#" prepended and appended becomes
// "#body#" with 1 change, not 2.
TEST_F(FileDataTest, PrependAndAppendFollowTheChangeCountRule)
{
    struct Case
    {
        const char* content;
        std::string pattern, replacement;
        bool prepend, append;
        const char* expected;
        const char* changes;
    };
    const Case cases[] = {
        {"cat cat", "cat", "dog", true, false, "dogdog dog", " (2 changes)"},
        {"", "cat", ">>", true, false, ">>", " (1 changes)"},
        {"body", "cat", "!", false, true, "body!", " (1 changes)"},
        {"body", "cat", "#", true, true, "#body#", " (1 changes)"},
        {"same", "zzz", "", true, true, "same", " (1 changes)"},
    };
    // Each case rewrites the same file "src/f", and SCOPED_TRACE tags any failure with that case's
    // expected content.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        settings.Pattern = c.pattern;
        settings.RepPattern = c.replacement;
        settings.Prepend = c.prepend;
        settings.Append = c.append;
        dir.write("src/f", c.content);
        run();
        EXPECT_EQ(dir.read("src/f"), c.expected);
        EXPECT_EQ(operationLines(), Lines{"Updated file " + src("f") + c.changes});
    }
}

TEST_F(FileDataTest, ContentIsReadAndWrittenByteForByte)
{
    // Binary content with NUL bytes and bare CR/LF, larger than any read
    // chunk, with occurrences across chunk boundaries and at the last byte.
    std::string content(100000, '\0');
    // A fixed seed makes the same content on every run.
    std::mt19937 random(7);
    for (char& byte : content)
        byte = static_cast<char>(random() % 7); // never forms "cat"
    // Offsets 2046 to 2048 span the 2048-byte boundary, 65535 to 65537 span 65536, and the third
    // occurrence ends at the last byte.
    content.replace(2046, 3, "cat");
    content.replace(65535, 3, "cat");
    content.replace(content.size() - 3, 3, "cat");
    // A bare CR/LF pair inside binary data must come back unchanged, with no line-ending
    // translation.
    content[100] = '\r';
    content[101] = '\n';
    // The expected content repeats the same three replacements at the same offsets, which only
    // works because "dog" has the same length as "cat".
    std::string expected = content;
    for (std::size_t at : {std::size_t{2046}, std::size_t{65535}, content.size() - 3})
        expected.replace(at, 3, "dog");
    dir.write("src/blob.bin", content);
    settings.IncludeBinary = 1; // binary content is left alone otherwise
    run();
    EXPECT_EQ(dir.read("src/blob.bin"), expected);
    EXPECT_EQ(operationLines(), Lines{"Updated file " + src("blob.bin") + " (3 changes)"});
}

TEST_F(FileDataTest, MatchingOptionsReachTheContent)
{
    // "Cat" differs in case and "concat" is not a whole word, so only the last "cat" is replaced.
    settings.WholeWord = 1;
    settings.PatternCase = 1;
    dir.write("src/end.txt", "a Cat, concat, a cat");
    settings.Recurse = 0;
    run();
    EXPECT_EQ(dir.read("src/end.txt"), "a Cat, concat, a dog");

    settings.WholeWord = 0;
    settings.PatternCase = 0;
    // With IgnoreCR the CR/LF between "hel" and "lo" is skipped while matching and is replaced
    // along with the match, leaving "say bye" followed by the remaining lines.
    settings.IgnoreCR = 1;
    settings.Pattern = "hello";
    settings.RepPattern = "bye";
    dir.write("src/end.txt", "say hel\r\nlo\r\nnow\r\n");
    run();
    EXPECT_EQ(dir.read("src/end.txt"), "say bye\r\nnow\r\n");

    settings.IgnoreCR = 0;
    // IgnoreCR is off now, so only CRasSpace applies: the CR/LF in "hello\r\nworld" stands in for
    // the space and matches, while the bare LF in the second "hello\nworld" does not.
    settings.CRasSpace = 1;
    settings.Pattern = "hello world";
    dir.write("src/end.txt", "hello\r\nworld hello\nworld");
    run();
    EXPECT_EQ(dir.read("src/end.txt"), "bye hello\nworld");
    EXPECT_EQ(operationLines(), Lines{"Updated file " + src("end.txt") + " (1 changes)"});
}

// With LowerExt only the part after the last dot is lowered: "NOTES.TXT" becomes "NOTES.txt",
// ".PROFILE" becomes ".profile", and names without a dot keep their case.
TEST_F(FileDataTest, OutputNameLowerCasesNameAndExtensionParts)
{
    settings.Rename = 1;
    settings.LowerExt = 1;
    for (const char* name : {"README", "NOTES.TXT", "a.TXT", "B", ".PROFILE"})
        dir.write(std::string("src/") + name, "cat", 0640);
    runSorted();
    EXPECT_EQ(dir.list("src"), (Lines{".profile", "B", "NOTES.txt", "README", "a.txt"}));
    for (const char* name : {".profile", "B", "NOTES.txt", "README", "a.txt"}) {
        EXPECT_EQ(dir.read(std::string("src/") + name), "dog");
        EXPECT_EQ(dir.mode(std::string("src/") + name), 0640u);
    }
    // Sorted order is ".PROFILE", "B", ..., so index 1 is the line for "B", whose name is
    // unchanged.
    EXPECT_EQ(operationLines()[1], "Updated file " + src("B") + " (1 changes)");

    settings.LowerExt = 0;
    settings.LowerFile = 1;
    // The earlier files now hold "dog" and add no line, so the only operation line is for this
    // file; LowerFile lowers everything before the last dot and leaves "GZ" as it is.
    dir.write("src/sub/Data.Tar.GZ", "cat");
    run();
    EXPECT_EQ(dir.list("src/sub"), Lines{"data.tar.GZ"});
    EXPECT_EQ(operationLines()[0], "Updated file " + src("sub/data.tar.GZ") + " (1 changes)");
}

// Sorted, "A.TXT" comes first; its lowered name "a.txt" already exists, so that update fails with
// "File exists" and leaves "A.TXT" untouched, while "a.txt" is then updated itself.
TEST_F(FileDataTest, LowerCasedNameNeverReplacesAnotherFile)
{
    settings.LowerFile = 1;
    settings.LowerExt = 1;
    dir.write("src/A.TXT", "upper cat");
    dir.write("src/a.txt", "lower cat");
    runSorted();
    EXPECT_EQ(operationLines(), (Lines{"Failed to update file " + src("a.txt") + ": File exists",
                                       "Updated file " + src("a.txt") + " (1 changes)"}));
    EXPECT_EQ(dir.read("src/A.TXT"), "upper cat");
    EXPECT_EQ(dir.read("src/a.txt"), "lower dog");
    EXPECT_EQ(summaryMorphed(), "Morphed 1 unique file.");
    EXPECT_EQ(state.failures, 1);
}

TEST_F(FileDataTest, InPlaceWriteKeepsPermissionBitsAndOwner)
{
    dir.write("src/script.sh", "cat", 0750);
    // Changing the owner needs root, so the owner part of the check only runs as root.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(src("script.sh").c_str(), 1234, 4321), 0);
    }
    run();
    struct stat st;
    ASSERT_EQ(::stat(src("script.sh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0750u);
    if (::geteuid() == 0) {
        EXPECT_EQ(st.st_uid, 1234u);
        EXPECT_EQ(st.st_gid, 4321u);
    }
    // The folder holds only the original name, so no other file is left behind by the write.
    EXPECT_EQ(dir.list("src"), Lines{"script.sh"});
}

TEST_F(FileDataTest, UpdateAndCopyCountOnceAndCopyReplacesAnOldCopy)
{
    settings.Copy = 1;
    dir.makeDir("out");
    dir.write("src/sub/a.txt", "cat", 0600);
    // The old copy is longer and wider in mode than the new content and source, so the checks show
    // it is truncated and does not keep its 0666 mode.
    dir.write("out/sub/a.txt", "an old copy that is longer", 0666);
    dir.write("src/b.txt", "cat cat", 0644);
    run();
    // Each source is morphed once even though it is both updated and copied, so two files give
    // "Morphed 2 unique files".
    EXPECT_EQ(logLines(), (Lines{"Updated file " + src("sub/a.txt") + " (1 changes)",
                                 "Created file " + out("sub/a.txt") + " (1 changes)",
                                 "Updated file " + src("b.txt") + " (2 changes)",
                                 "Created file " + out("b.txt") + " (2 changes)",
                                 "Processed 2 files (*.*).", "Morphed 2 unique files."}));
    EXPECT_EQ(dir.read("out/sub/a.txt"), "dog");
    EXPECT_EQ(dir.mode("out/sub/a.txt") & ~0600u, 0u) << "copy wider than its source";
    EXPECT_EQ(dir.read("out/b.txt"), "dog dog");
}

TEST_F(FileDataTest, CopyAloneLeavesSourceAndCreatesMissingOutputFolder)
{
    // With Rename off and Copy on, only the copy is written; LowerExt applies to the copy's name,
    // and the missing "out" folder is created first.
    settings.Rename = 0;
    settings.Copy = 1;
    settings.LowerExt = 1;
    dir.write("src/N.TXT", "cat");
    run();
    EXPECT_EQ(dir.read("src/N.TXT"), "cat");
    EXPECT_EQ(dir.read("out/N.txt"), "dog");
    EXPECT_EQ(operationLines(), (Lines{"Created directory " + out(""),
                                       "Created file " + out("N.txt") + " (1 changes)"}));
}

TEST_F(FileDataTest, NothingIsWrittenWithBothOutputsOff)
{
    // Copy stays off from the fixture, so with Rename off as well no file is written and nothing
    // is morphed.
    settings.Rename = 0;
    dir.write("src/a.txt", "cat");
    run();
    EXPECT_EQ(dir.read("src/a.txt"), "cat");
    EXPECT_EQ(logLines(), (Lines{"Processed 1 files (*.*).", "Morphed 0 unique files."}));
}

TEST_F(FileDataTest, ProgressStepsForFolderAndEveryEntryButCountsFilesOnly)
{
    settings.Mask = "*.txt";
    // A folder whose name matches the mask steps the progress bar but is not counted as a file.
    dir.makeDir("src/dir.txt");
    dir.write("src/a.txt", "cat");
    dir.write("src/b.dat", "cat");
    run();
    // Driver's reset, then src/dir.txt/ (folder) and src/ (folder, a.txt,
    // dir.txt); "." and ".." do not match "*.txt".
    EXPECT_EQ(window.positions, (std::vector<int>{0, 3, 6, 9, 12}));
    EXPECT_EQ(state.filesProcessed, 1);
    EXPECT_EQ(dir.read("src/b.dat"), "cat");

    settings.Mask = "*.*";
    run();
    // Each folder: the folder, ".", ".." and its entries.
    EXPECT_EQ(window.positions.size(), 5u + 1u + (1u + 2u) + (1u + 5u));
}

TEST_F(FileDataTest, UnreadableEntryIsAFailureAndTheNextFileIsProcessed)
{
    // A dangling link cannot be opened for reading, giving ENOENT; sorted, it comes before
    // "b.txt".
    ASSERT_EQ(::symlink("missing-target", src("a-dangling").c_str()), 0);
    dir.write("src/b.txt", std::string(5000, 'x') + "cat");
    runSorted();
    EXPECT_EQ(operationLines(),
              (Lines{"Failed to read file " + src("a-dangling") + ": No such file or directory",
                     "Updated file " + src("b.txt") + " (1 changes)"}));
    EXPECT_EQ(dir.read("src/b.txt"), std::string(5000, 'x') + "dog");
    // The failed entry still counts as processed, so the count is 2.
    EXPECT_EQ(state.filesProcessed, 2);
}

TEST_F(FileDataTest, SelectedLinkIsCopiedButNeverReplaced)
{
    settings.Mask = "*.txt";
    // "link.txt" matches the mask while its target "real.dat" does not; the link itself is skipped
    // but its target's content is read to create the copy.
    settings.Copy = 1;
    dir.makeDir("out");
    dir.write("src/real.dat", "cat");
    ASSERT_EQ(::symlink("real.dat", src("link.txt").c_str()), 0);
    run();
    EXPECT_EQ(operationLines(), (Lines{"Skipped symbolic link " + src("link.txt"),
                                       "Created file " + out("link.txt") + " (1 changes)"}));
    char target[64] = {};
    // 8 is the length of "real.dat"; the zeroed buffer keeps the text terminated for EXPECT_STREQ.
    EXPECT_EQ(::readlink(src("link.txt").c_str(), target, sizeof target - 1), 8);
    EXPECT_STREQ(target, "real.dat");
    EXPECT_EQ(dir.read("src/real.dat"), "cat");
    EXPECT_EQ(dir.read("out/link.txt"), "dog");
    EXPECT_EQ(summaryMorphed(), "Morphed 1 unique file.");
    // A skipped link is not a failure.
    EXPECT_EQ(state.failures, 0);
}

} // namespace
} // namespace quarvel::test
