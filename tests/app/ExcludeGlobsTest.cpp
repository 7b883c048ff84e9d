/*
 * Tests how the exclude field is split into globs.
 */
#include "app/ExcludeGlobs.h"

#include <gtest/gtest.h>

namespace quarvel {
namespace {

TEST(ExcludeGlobs, SplitAtSemicolonsTrimmedWithoutEmptyOnes)
{
    using Globs = std::vector<std::string>;
    EXPECT_EQ(excludeGlobs(""), Globs{});
    EXPECT_EQ(excludeGlobs(" ; ;"), Globs{});
    // Spaces and tabs around each piece are dropped, while the space inside "My Files/" stays.
    EXPECT_EQ(excludeGlobs("build; *.min.js ;\tMy Files/ "),
              (Globs{"build", "*.min.js", "My Files/"}));
}

} // namespace
} // namespace quarvel
