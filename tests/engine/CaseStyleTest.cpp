#include "engine/names/NameCase.h"
#include "engine/names/NewName.h"

#include <gtest/gtest.h>

namespace quarvel {
namespace {

struct StyleCase
{
    std::string text;
    CaseStyle style;
    bool unicode;
    std::string expected;
};

TEST(CaseStyle, TitleAndUpperByAsciiAndByUnicodeRules)
{
    const StyleCase cases[] = {
        // Words start after space, -, _, . and digit runs; not after an apostrophe.
        {"hELLO-wORLD_foo.bar 2nd track01intro", CaseStyle::Title, false,
         "Hello-World_Foo.Bar 2Nd Track01Intro"},
        {"(the) o'neil's  CAT", CaseStyle::Title, false, "(The) O'neil's  Cat"},
        // ASCII rules leave non-ASCII letters alone, but they still begin a word.
        {"\xC3\x89"
         "COLE d'\xC3\xA9t\xC3\xA9",
         CaseStyle::Title, false,
         "\xC3\x89"
         "cole D'\xC3\xA9t\xC3\xA9"},
        {"\xC3\xA9lan vital", CaseStyle::Title, false, "\xC3\xA9lan Vital"},
        {"\xC3\xA9lan vital", CaseStyle::Title, true, "\xC3\x89lan Vital"},
        {"\xC3\x89"
         "COLE d'\xC3\xA9t\xC3\xA9",
         CaseStyle::Title, true,
         "\xC3\x89"
         "cole D'\xC3\xA9t\xC3\xA9"},
        {"stra\xC3\x9F"
         "e \xC3\xA9t\xC3\xA9",
         CaseStyle::Upper, true, "STRASSE \xC3\x89T\xC3\x89"},
        {"stra\xC3\x9F"
         "e \xC3\xA9t\xC3\xA9",
         CaseStyle::Upper, false,
         "STRA\xC3\x9F"
         "E \xC3\xA9T\xC3\xA9"},
        // Bytes that are not UTF-8 stay as they are.
        {"a\xFF"
         "b c",
         CaseStyle::Title, true,
         "A\xFF"
         "b C"},
        {"MiXeD", CaseStyle::Lower, false, "mixed"},
    };
    for (const StyleCase& c : cases)
        EXPECT_EQ(styledText(c.text, c.style, c.unicode), c.expected) << c.text;
}

TEST(CaseStyle, NameAndExtensionTakeTheirOwnStylesAndLowerStaysAsItWas)
{
    RunOptions options;
    options.nameCase = {true, true, true, CaseStyle::Title, CaseStyle::Upper};
    const std::string ecole = "\xC3\x89"
                              "COLE d'\xC3\xA9t\xC3\xA9.TXT";
    EXPECT_EQ(NameRule(options).newName(ecole), "\xC3\x89"
                                                "cole D'\xC3\xA9t\xC3\xA9.TXT");
    options.nameCase = {true, true, false, CaseStyle::Upper, CaseStyle::Lower};
    EXPECT_EQ(NameRule(options).newName("my.photo.JPG"), "MY.PHOTO.jpg");
    // Only the name box, lower: the extension goes with it, as before styles;
    // another style leaves the extension alone.
    options.nameCase = {true, false, false, CaseStyle::Lower, CaseStyle::Lower};
    EXPECT_EQ(NameRule(options).newName("Photo.JPG"), "photo.jpg");
    options.nameCase.nameStyle = CaseStyle::Upper;
    EXPECT_EQ(NameRule(options).newName("Photo.jpg"), "PHOTO.jpg");
}

} // namespace
} // namespace quarvel
