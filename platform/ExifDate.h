#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace quarvel {

// The date and time a photo was taken, from its Exif DateTimeOriginal (read
// with libexiv2), as local broken-down time; nothing when the file cannot
// be read as an image, holds no such tag, or the tag is not a date, or when
// the reader cannot be loaded (`unavailable` then says why, else empty).
std::optional<std::tm> exifDateTaken(const std::string& path, std::string& unavailable);

} // namespace quarvel
