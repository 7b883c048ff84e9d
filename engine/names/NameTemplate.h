#pragma once

#include "platform/FileSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarvel {

// What a name template may use of one file besides its name.
struct TemplateFile
{
    FileSystem* fs = nullptr;
    std::string path;          // the file as it is now
    std::string_view parent;   // its folder's name
    std::int64_t inFolder = 0; // its place among its folder's files, from 0
    std::int64_t inRun = 0;    // its place among the run's files, from 0
    std::string missing;       // set by fill(): why a token had no value
};

// The name {parent} gives the files of `folder`: its last component, the
// folder made absolute first ("./" in /home/kim is "kim"); empty for the root.
std::string folderName(std::string_view folder);

// A whole new name built from tokens: {name} (the name before its last
// dot), {ext} (what follows it), {n} (a counter that restarts in each
// folder), {N} (one across the run), {parent} (the folder's name),
// {mtime:FORMAT} (the modification time), {exif:FORMAT} (the photo's Exif
// DateTimeOriginal), {size} (bytes); {{ and }} are braces. Dates are local
// time through strftime's FORMAT. A counter may say its width (zero-padded),
// first value and step: {n:03,start=10,step=5}; by default it counts 1, 2, 3.
class NameTemplate
{
public:
    // The template `text` means, or nothing with `error` saying what is wrong.
    static std::optional<NameTemplate> parse(std::string_view text, std::string& error);

    // The name built for a file whose name (after the pattern's replacement)
    // is `name`. False when a token has no value (no Exif date, a file that
    // cannot be examined): `out` then holds the name with that token as
    // written, and file.missing says why.
    bool fill(std::string_view name, TemplateFile& file, std::string& out) const;

    // One literal text or token.
    struct Part
    {
        enum class Kind
        {
            Text,
            Name,
            Extension,
            FolderCounter,
            RunCounter,
            Parent,
            ModificationTime,
            ExifDate,
            Size,
        };
        Kind kind = Kind::Text;
        std::string text;    // Text: the text; a date: its format
        std::string written; // the token as written
        int width = 0;
        std::int64_t start = 1;
        std::int64_t step = 1;
    };

private:
    static bool fillPart(const Part& part, std::string_view name, const TemplateFile& file,
                         std::string& out, std::string& why);

    std::vector<Part> m_parts;
};

} // namespace quarvel
