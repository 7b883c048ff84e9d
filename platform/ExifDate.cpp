#include "platform/ExifDate.h"

#include "platform/LoadedLibrary.h"

namespace quarvel {

namespace {

using DateTaken = bool (*)(const char* path, std::tm* date);

constexpr char kExifModuleName[] = "libquarvel-exif.so";

} // namespace

} // namespace quarvel

// The reader, where the program links it in (the window, the tests); the
// command line loads it from its library instead, so that only a run that
// asks for photo dates loads libexiv2.
extern "C" bool quarvelExifDateTaken(const char* path, std::tm* date) __attribute__((weak));

namespace quarvel {

namespace {

DateTaken loadedReader(std::string& error)
{
    if (quarvelExifDateTaken != nullptr)
        return quarvelExifDateTaken;
    void* const module = openLibrary(moduleLibraryPath(kExifModuleName), error);
    if (module == nullptr)
        return nullptr;
    return reinterpret_cast<DateTaken>(librarySymbol(module, "quarvelExifDateTaken", error));
}

} // namespace

std::optional<std::tm> exifDateTaken(const std::string& path, std::string& unavailable)
{
    static std::string error;
    static const DateTaken reader = loadedReader(error);
    unavailable = reader == nullptr ? "photo dates cannot be read: " + error : std::string();
    std::tm date{};
    if (reader == nullptr || !reader(path.c_str(), &date))
        return std::nullopt;
    return date;
}

} // namespace quarvel
