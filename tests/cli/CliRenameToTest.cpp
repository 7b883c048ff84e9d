// --rename-to, --name-case and --ext-case in whole runs: counters per
// folder and per run, dates from the file and from its Exif data, tokens
// without a value, clashes, and the records the undo reads.
#include "tests/cli/CliProcess.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <utime.h>

namespace quarvel::test {
namespace {

using Lines = std::vector<std::string>;

// Runs the program in file-name mode, in place and recursively, with the given template; the extra
// options go after the template and the folder `dir/src` is pushed last, so every call keeps the
// same argument layout.
CliResult renameTo(const TempDir& dir, const std::string& pattern,
                   std::vector<std::string> more = {})
{
    std::vector<std::string> args{"--names", "--in-place", "--recurse", "--rename-to", pattern};
    args.insert(args.end(), more.begin(), more.end());
    args.push_back(dir / "src");
    return runCli(args);
}

TEST(CliRenameTo, CountersRestartPerFolderOrRunOnInNaturalOrderWithWidthStartAndStep)
{
    TempDir dir;
    for (const char* name : {"src/img10.JPG", "src/img2.JPG", "src/a/x1.png", "src/a/x3.png"})
        dir.write(name, "");
    // `{n:03,start=10,step=5}` counts 10, 15 within each folder, padded to three digits, while
    // `{N}` runs on over the whole run. `{parent}` gives the containing folder's name, as in `a_`
    // and `src_`.
    const CliResult result =
        renameTo(dir, "{parent}_{n:03,start=10,step=5}_{N}.{ext}", {"--ext-case", "lower"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The files in `src/a` took `{N}` 1 and 2, so they were renamed before the files directly in
    // `src`, which took 3 and 4.
    EXPECT_EQ(dir.list("src/a"), (Lines{"a_010_1.png", "a_015_2.png"}));
    EXPECT_EQ(dir.list("src"), (Lines{"a", "src_010_3.jpg", "src_015_4.jpg"}));
    // The undo reads the same records back.
    EXPECT_EQ(runCli({"--undo"}).status, 0);
    EXPECT_EQ(dir.list("src"), (Lines{"a", "img10.JPG", "img2.JPG"}));
}

TEST(CliRenameTo, ThePatternGoesFirstThenTheTemplateThenTheCaseStyle)
{
    TempDir dir;
    dir.write("src/IMG_0042 the END.Jpg", "");
    // Trace: `IMG_0042 the END` becomes `photo 0042 the END` through the expression, then `photo
    // 0042 the END (1)` through the template, then title case. The template holds no `{ext}`, so
    // the result has no extension.
    const CliResult result = renameTo(dir, "{name} ({n})",
                                      {"--match-case", "--replace", "--regex", "--pattern",
                                       "IMG_(\\d+)", "--rep", "photo $1", "--name-case", "title"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(dir.list("src"), Lines{"Photo 0042 The End (1)"});
}

TEST(CliRenameTo, ModificationAndExifDatesAndAPhotoWithoutOne)
{
    TempDir dir;
    // Both photos start with the same four bytes, so only the Exif date written next tells them
    // apart.
    dir.write("src/dated.jpg", std::string("\xFF\xD8\xFF\xD9", 4));
    dir.write("src/undated.jpg", std::string("\xFF\xD8\xFF\xD9", 4));
    const std::string exiv2 = "exiv2 -M'set Exif.Photo.DateTimeOriginal 2021:03:04 05:06:07' '" +
                              dir / "src/dated.jpg" + "' >/dev/null 2>&1";
    // The test is skipped when the command fails, whether exiv2 is absent or it cannot write the
    // date.
    if (std::system(exiv2.c_str()) != 0)
        GTEST_SKIP() << "the exiv2 program is needed to date a photo";
    dir.write("src/notes.txt", "");
    const utimbuf times{1'600'000'000, 1'600'000'000}; // 2020-09-13 in every time zone
    ::utime((dir / "src/notes.txt").c_str(), &times);

    // The `*.txt` mask leaves the photos alone here. `{size}` gives 0 for the empty file, and the
    // name loses `.txt` because the template holds no `{ext}`.
    const CliResult notes = renameTo(dir, "{mtime:%Y-%m-%d}-{size}-{name}", {"--mask", "*.txt"});
    EXPECT_EQ(notes.status, 0) << notes.err;
    std::tm local{};
    const std::time_t when = times.modtime;
    localtime_r(&when, &local);
    char day[16];
    // The expected day is formatted from the same instant in the local zone, so the check matches
    // whatever zone the run uses.
    std::strftime(day, sizeof day, "%Y-%m-%d", &local);
    EXPECT_EQ(dir.list("src")[0], std::string(day) + "-0-notes");

    const std::string src = dir / "src/";
    const CliResult photos = renameTo(dir, "{exif:%Y%m%d}.{ext}", {"--mask", "*.jpg"});
    // Status 1: one file failed while the other was renamed.
    EXPECT_EQ(photos.status, 1);
    EXPECT_EQ(photos.outLines()[0], "Renamed " + src + "dated.jpg --> " + src + "20210304.jpg");
    EXPECT_EQ(photos.outLines()[1],
              "Failed to rename " + src + "undated.jpg --> " + src +
                  "{exif:%Y%m%d}.jpg: {exif:%Y%m%d} has no value: the file holds no Exif date "
                  "taken");
    // The failed rename leaves the undated photo in place with its bytes unchanged.
    EXPECT_EQ(dir.read("src/undated.jpg"), std::string("\xFF\xD8\xFF\xD9", 4));
}

TEST(CliRenameTo, TwoFilesGivenOneNameAreAClashAndABadTemplateStopsTheRun)
{
    TempDir dir;
    dir.write("src/a.txt", "a");
    dir.write("src/b.txt", "b");
    // Both names expand to `same.txt`. `a.txt` takes it first, and `b.txt` is reported as failed
    // rather than overwriting it.
    const CliResult result = renameTo(dir, "same.{ext}");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(dir.list("src"), (Lines{"b.txt", "same.txt"}));
    EXPECT_EQ(dir.read("src/same.txt"), "a");
    EXPECT_NE(result.out.find("Failed to rename " + dir / "src/b.txt"), std::string::npos);

    const CliResult bad = renameTo(dir, "{nam}");
    // An unknown token is a usage error (2), unlike a file that fails to rename (1).
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("bad --rename-to template: unknown token {nam}"), std::string::npos);
}

} // namespace
} // namespace quarvel::test
