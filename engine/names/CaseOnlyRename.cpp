/*
 * Recognises a rename whose target differs from its source only in the letter case of the last
 * name while both names reach the same file, and carries it out as two moves through a free
 * temporary sibling name. Names are compared by ASCII rules when both are ASCII and by Unicode
 * lower-casing otherwise.
 */
#include "engine/names/CaseOnlyRename.h"

#include "engine/match/UnicodeCase.h"
#include "platform/Path.h"
#include "platform/TemporaryName.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace quarvel {

namespace {

// Fresh names to try before giving up on a free one.
constexpr int kNameAttempts = 100;

std::string_view leafOf(const std::string& path)
{
    const std::size_t slash = path.rfind(kSeparator);
    return slash == std::string::npos ? path : std::string_view(path).substr(slash + 1);
}

std::string siblingOf(const std::string& path, const std::string& name)
{
    // Keeps everything up to and including the last separator: dir/a with b gives dir/b.
    return path.substr(0, path.size() - leafOf(path).size()) + name;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The two paths differ in the letter case of their last names alone. ASCII
// names (most) are compared without ICU: this runs for every file a
// lower-casing data run rewrites.
bool differInCaseOnly(const std::string& source, const std::string& target)
{
    const std::string_view from = leafOf(source);
    const std::string_view to = leafOf(target);
    // Equal names are no case change, and the parts in front of the names must have the same
    // length.
    if (from == to || source.size() - from.size() != target.size() - to.size())
        return false;
    if (isAscii(from) && isAscii(to))
        return equalIgnoringAsciiCase(from, to);
    return lowerUnicode(from) == lowerUnicode(to);
}

} // namespace

bool isCaseOnlyRename(FileSystem& fs, const std::string& source, const std::string& target,
                      const FileState& examined)
{
    if (!differInCaseOnly(source, target))
        return false;
    const FileState there = fs.entryState(target);
    // The target name must lead to the very file examined at the source, by device and inode;
    // otherwise it names a different file.
    return examined.exists && there.exists && there.device == examined.device &&
           there.inode == examined.inode;
}

bool namesItselfInOtherCase(FileSystem& fs, const std::string& source, const std::string& target)
{
    return differInCaseOnly(source, target) &&
           isCaseOnlyRename(fs, source, target, fs.entryState(source));
}

Status renameThroughTemporaryName(FileSystem& fs, const std::string& source,
                                  const std::string& target, const FileState& examined)
{
    std::string temporary;
    Status moved = Status::error(EEXIST);
    // moved starts as EEXIST so the loop runs at least once; a fresh name is tried only while the
    // temporary name is taken.
    for (int attempt = 0; attempt < kNameAttempts && moved.code() == EEXIST; ++attempt) {
        temporary = siblingOf(source, makeTemporaryName());
        moved = fs.moveExamined(source, temporary, examined);
    }
    if (!moved)
        return moved;
    const Status placed = fs.moveExamined(temporary, target, examined);
    // If placing fails, the file is moved back to its source name and the placing failure is
    // returned.
    if (!placed)
        fs.moveExamined(temporary, source, examined);
    return placed;
}

} // namespace quarvel
