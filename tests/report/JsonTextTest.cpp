#include "report/JsonText.h"

#include <gtest/gtest.h>

namespace quarvel {
namespace {

// No control character reaches a JSON line raw: C0, DEL and C1 are all
// \u escapes, the rest of the UTF-8 is kept.
TEST(JsonText, EveryControlCharacterIsEscaped)
{
    std::string out;
    appendJsonString(out, "\"a\\\x1b]0;t\x07\n\x7f\xC2\x9B\xC2\x80\xC2\xA0\xC3\xA9");
    EXPECT_EQ(out, "\"\\\"a\\\\\\u001b]0;t\\u0007\\u000a\\u007f\\u009b\\u0080\xC2\xA0\xC3\xA9\"");
}

} // namespace
} // namespace quarvel
