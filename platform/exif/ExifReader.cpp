// The date a photo was taken, read with libexiv2: built into a library of
// its own that quarvel-cli loads at the first {exif:...} token, and linked
// into the window and the tests.
#include <ctime>
#include <exiv2/exiv2.hpp>
#include <mutex>
#include <optional>
#include <string>

namespace quarvel {

namespace {

// libexiv2 keeps its messages to itself, and its XMP parser is set up once
// before any thread reads an image.
void setUpExiv2()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
}

// "YYYY:MM:DD HH:MM:SS", as Exif writes dates.
std::optional<std::tm> parsedExifDate(const std::string& text)
{
    std::tm date{};
    if (std::sscanf(text.c_str(), "%4d:%2d:%2d %2d:%2d:%2d", &date.tm_year, &date.tm_mon,
                    &date.tm_mday, &date.tm_hour, &date.tm_min, &date.tm_sec) != 6 ||
        date.tm_year < 1 || date.tm_mon < 1 || date.tm_mon > 12 || date.tm_mday < 1)
        return std::nullopt;
    date.tm_year -= 1900;
    date.tm_mon -= 1;
    date.tm_isdst = -1;
    std::tm normal = date;
    std::mktime(&normal); // fills in the weekday and day of the year
    date.tm_wday = normal.tm_wday;
    date.tm_yday = normal.tm_yday;
    return date;
}

std::optional<std::tm> dateTaken(const std::string& path)
{
    setUpExiv2();
    try {
        auto image = Exiv2::ImageFactory::open(path, false);
        if (image.get() == nullptr)
            return std::nullopt;
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        const auto found = exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"));
        if (found == exif.end())
            return std::nullopt;
        return parsedExifDate(found->toString());
    } catch (...) {
        // Not an image libexiv2 reads, or damaged: no date.
        return std::nullopt;
    }
}

} // namespace

} // namespace quarvel

// The reader's one entry point, for the program that loads it (or links it
// in): the date `path` was taken into `date`; false when there is none.
extern "C" __attribute__((visibility("default"))) bool quarvelExifDateTaken(const char* path,
                                                                            std::tm* date)
{
    const std::optional<std::tm> taken = quarvel::dateTaken(path);
    if (taken)
        *date = *taken;
    return taken.has_value();
}
