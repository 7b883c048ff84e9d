// The line feeds of a buffer counted in blocks agree with a count byte by
// byte, for lengths around the block sizes and past the point where byte
// counters would wrap, at every alignment.
#include "report/NewlineCount.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace quarvel::test {
namespace {

TEST(NewlineCount, AgreesWithAByteByByteCount)
{
    std::mt19937 rng(3);
    std::string text(16 * 255 * 3 + 40, 'x');
    for (char& c : text)
        c = rng() % 3 == 0 ? '\n' : static_cast<char>(rng());
    std::string allNewlines(text.size(), '\n');
    for (const std::string* buffer : {&text, &allNewlines}) {
        for (const std::size_t length : {0, 1, 15, 16, 17, 64, 4079, 4080, 4081, 12000}) {
            for (std::size_t offset = 0; offset < 3; ++offset) {
                const char* start = buffer->data() + offset;
                EXPECT_EQ(countNewlines(start, static_cast<std::int64_t>(length)),
                          std::count(start, start + length, '\n'))
                    << length << " at " << offset;
            }
        }
    }
}

} // namespace
} // namespace quarvel::test
