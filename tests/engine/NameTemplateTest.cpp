/*
 * Parses name templates with NameTemplate::parse and fills them for a TemplateFile. It checks
 * name, extension, parent and counter tokens, brace escapes, and the error text for bad templates.
 * It also covers size, modification-time and Exif tokens read through a real file system, where a
 * missing value is named.
 */
#include "engine/names/NameTemplate.h"

#include "platform/PosixFileSystem.h"
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace quarvel {
namespace {

// Fills text for a file in a folder named photos, with no file system. inFolder and inRun are
// zero-based, so {n} with inFolder 2 gives 3.
std::string filled(const std::string& text, std::string_view name, std::int64_t inFolder = 0,
                   std::int64_t inRun = 0)
{
    std::string error;
    const auto parsed = NameTemplate::parse(text, error);
    EXPECT_TRUE(parsed) << text << ": " << error;
    TemplateFile file{nullptr, "/nowhere", "photos", inFolder, inRun, {}};
    std::string out;
    if (parsed) {
        EXPECT_TRUE(parsed->fill(name, file, out)) << file.missing;
    }
    return out;
}

TEST(NameTemplate, NamePartsCountersAndBraces)
{
    EXPECT_EQ(filled("{parent}-{name}.{ext}", "a.b.JPG"), "photos-a.b.JPG");
    EXPECT_EQ(filled("{name}{ext}", "README"), "README");
    EXPECT_EQ(filled("{{{n}}} {N}", "x", 2, 7), "{3} 8");
    // Index 4 counts from 1 as 5, padded to three digits.
    EXPECT_EQ(filled("{n:03}", "x", 4), "005");
    // start 10, step 5 and index 2 give 10 + 2 * 5 = 20.
    EXPECT_EQ(filled("{n:03,start=10,step=5}", "x", 2), "020");
    // Index 1 from start 1 with step -3 gives 1 - 3 = -2, padded to width 2 with the sign in
    // front.
    EXPECT_EQ(filled("{N:2,step=-3,start=1}", "x", 0, 1), "-02");
    EXPECT_EQ(filled("no tokens", "x"), "no tokens");
}

TEST(NameTemplate, BadTemplatesAreRefusedWithWhatIsWrong)
{
    const std::pair<std::string, std::string> cases[] = {
        {"{nam}", "unknown token {nam}"},         {"{name", "a { that no } closes"},
        {"name}", "a } that closes no token"},    {"{mtime}", "{mtime} needs a date format"},
        {"{size:x}", "{size:x} takes no format"}, {"{n:abc}", "{n:abc}: a counter takes"},
        {"{n:03,stop=2}", "a counter takes"},     {"{n:99}", "a counter takes"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(NameTemplate::parse(text, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << ": " << error;
    }
}

TEST(NameTemplate, SizeAndTimeComeFromTheFileAndAMissingValueNamesItsToken)
{
    test::TempDir dir;
    dir.write("f.txt", "12345");
    // Mid-2010 (UTC), a year in every time zone.
    const struct timespec times[2] = {{1278000000, 0}, {1278000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "f.txt").c_str(), times, 0), 0);
    PosixFileSystem fs;
    std::string error;
    const auto parsed = NameTemplate::parse("{size}-{mtime:%Y}-{exif:%Y}-{name}", error);
    ASSERT_TRUE(parsed);
    TemplateFile file{&fs, dir / "f.txt", "d", 0, 0, {}};
    std::string out;
    // fill fails on the missing Exif date but still writes the other tokens, leaving the missing
    // one as typed.
    EXPECT_FALSE(parsed->fill("f.txt", file, out));
    EXPECT_EQ(out, "5-2010-{exif:%Y}-f");
    EXPECT_EQ(file.missing, "{exif:%Y} has no value: the file holds no Exif date taken");
    // folderName skips doubled and trailing slashes; the root yields an empty name.
    EXPECT_EQ(folderName("/a/b//c/"), "c");
    EXPECT_EQ(folderName("/"), "");
}

} // namespace
} // namespace quarvel
