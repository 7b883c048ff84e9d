#pragma once

#include <cstdint>

namespace quarvel {

// The LF bytes among `length` bytes, counted a vector at a time.
std::int64_t countNewlines(const char* bytes, std::int64_t length);

} // namespace quarvel
