// A dry run's --json records as a plan: --apply makes exactly the
// operations whose records remain, to the targets they name, and refuses
// those whose source changed since the preview.
#include "tests/cli/CliProcess.h"
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace quarvel::test {
namespace {

// The plan's lines without those naming any of `dropped`, each a record
// with `replace` put in place of `with`.
std::string edited(const std::string& plan, const std::vector<std::string>& dropped,
                   const std::string& replace = {}, const std::string& with = {})
{
    std::istringstream lines(plan);
    std::string kept;
    // A line is dropped when any of the names appears anywhere in it, so "/b.txt" catches that
    // file whichever field names it.
    for (std::string line; std::getline(lines, line);) {
        bool drop = false;
        for (const std::string& name : dropped)
            drop = drop || line.find(name) != std::string::npos;
        if (drop)
            continue;
        // Only the first occurrence in a line is replaced; lines without it pass through
        // unchanged.
        if (!replace.empty() && line.find(replace) != std::string::npos)
            line.replace(line.find(replace), replace.size(), with);
        // Every kept line ends in LF, even when the plan's last line had none.
        kept += line + "\n";
    }
    return kept;
}

// Rewrites a file with content of the same size and puts its modification
// time back: only the content's hash can tell.
void changeQuietly(const std::string& path, const std::string& content)
{
    struct stat before;
    // The times are taken before the write, because writing moves the modification time.
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    // Without O_TRUNC the new bytes overwrite the old ones in place; content of the same length
    // leaves the size unchanged.
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    // futimens puts back both the access and the modification time on the open descriptor, after
    // the write.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::futimens(fd, times), 0);
    ::close(fd);
}

TEST(CliPlan, AppliesExactlyTheKeptRecordsAndRefusesChangedSources)
{
    TempDir dir;
    for (const char* name : {"a", "b", "c", "d", "e"})
        dir.write(std::string("run/") + name + ".txt", std::string("a cat ") + name + "\n");
    const CliResult preview = runCli({"--data", "--pattern", "cat", "--rep", "dog", "--in-place",
                                      "--dry-run", "--json", dir / "run"});
    ASSERT_EQ(preview.status, 0) << preview.err;
    // Each record carries a content hash, which --apply compares against later.
    EXPECT_NE(preview.out.find("\"hash\":\"fnv1a64:"), std::string::npos) << preview.out;
    // With the b and c records removed, the plan keeps a, d and e.
    dir.write("plan.jsonl", edited(preview.out, {"/b.txt", "/c.txt"}));
    // "a CAT d\n" is 8 bytes, the same as "a cat d\n", and the modification time is restored, so
    // only the hash differs.
    changeQuietly(dir / "run/d.txt", "a CAT d\n");
    // This file's size changes, so it differs by more than its hash.
    dir.write("run/e.txt", "a cat e, longer now\n");

    const CliResult applied = runCli({"--apply", dir / "plan.jsonl"});
    // Status 1 because two operations were refused.
    EXPECT_EQ(applied.status, 1);
    EXPECT_NE(applied.out.find("d.txt: changed since the preview"), std::string::npos)
        << applied.out;
    EXPECT_NE(applied.out.find("e.txt: changed since the preview"), std::string::npos);
    EXPECT_EQ(dir.read("run/a.txt"), "a dog a\n");
    // Dropped records leave their files untouched.
    EXPECT_EQ(dir.read("run/b.txt"), "a cat b\n");
    EXPECT_EQ(dir.read("run/c.txt"), "a cat c\n");
    EXPECT_EQ(dir.read("run/d.txt"), "a CAT d\n");
    EXPECT_EQ(dir.read("run/e.txt"), "a cat e, longer now\n");

    // Only a.txt was rewritten, so undo has only that file to restore.
    ASSERT_EQ(runCli({"--undo"}).status, 0);
    EXPECT_EQ(dir.read("run/a.txt"), "a cat a\n");
}

TEST(CliPlan, EditedRenameTargetIsTheNameGiven)
{
    TempDir dir;
    dir.write("run/One.TXT", "1");
    dir.write("run/Two.TXT", "2");
    const CliResult preview =
        runCli({"--names", "--lower-file", "--in-place", "--dry-run", "--json", dir / "run"});
    ASSERT_EQ(preview.status, 0) << preview.err;
    // The Two.TXT record is dropped and the rename target one.txt is edited to first.txt.
    dir.write("plan.jsonl", edited(preview.out, {"Two.TXT"}, "one.txt", "first.txt"));
    const CliResult applied = runCli({"--apply", dir / "plan.jsonl"});
    EXPECT_EQ(applied.status, 0) << applied.out << applied.err;
    EXPECT_EQ(dir.list("run"), (std::vector<std::string>{"Two.TXT", "first.txt"}));
}

TEST(CliPlan, ABrokenPlanIsAUsageError)
{
    TempDir dir;
    dir.write("plan.jsonl", "{\"type\":\"operation\",\"kind\":\"rewrite\"\n");
    const CliResult result = runCli({"--apply", dir / "plan.jsonl"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("line 1 of the plan"), std::string::npos) << result.err;
    // --apply together with a mode and a folder is refused as a usage error too.
    EXPECT_EQ(runCli({"--apply", dir / "plan.jsonl", "--data", dir.path()}).status, 2);
}

} // namespace
} // namespace quarvel::test
