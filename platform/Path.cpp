/*
 * String-level path helpers in which a folder ends with the separator. normalizedFolder drops
 * empty and "." components but keeps "..". resolvedFolder runs realpath on the longest existing
 * prefix and appends the missing rest unresolved.
 */
#include "platform/Path.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace quarvel {

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    // An unset or empty HOME yields the root.
    if (home == nullptr || *home == '\0')
        return std::string(1, kSeparator);
    return home;
}

std::string currentFolder()
{
    char current[PATH_MAX];
    // On failure the result is empty, which absolutePathIn treats as "leave the path as it is".
    if (::getcwd(current, sizeof current) == nullptr)
        return {};
    std::string folder = current;
    ensureTrailingSeparator(folder);
    return folder;
}

std::string absolutePathIn(const std::string& folder, const std::string& path)
{
    std::string absolute;
    assignAbsolutePathIn(absolute, folder, path);
    return absolute;
}

void assignAbsolutePathIn(std::string& out, const std::string& folder, const std::string& path)
{
    // For example, folder "/w/" with path "x" gives "/w/x"; with "/x" it gives "/x".
    if (folder.empty() || (!path.empty() && path.front() == kSeparator)) {
        out.assign(path);
        return;
    }
    out.assign(folder);
    out.append(path);
}

} // namespace quarvel

namespace quarvel {

std::string normalizedFolder(std::string_view path)
{
    std::string out;
    out.reserve(path.size() + 1);
    if (!path.empty() && path.front() == kSeparator)
        out.push_back(kSeparator);
    std::size_t i = 0;
    while (i < path.size()) {
        std::size_t end = path.find(kSeparator, i);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view component = path.substr(i, end - i);
        // For example, "a//./b/.." gives "a/b/../".
        if (!component.empty() && component != ".") {
            out.append(component);
            out.push_back(kSeparator);
        }
        i = end + 1;
    }
    return out;
}

std::string resolvedFolder(const std::string& folder)
{
    std::string existing = normalizedFolder(absolutePathIn(currentFolder(), folder));
    std::string missing;
    for (;;) {
        // realpath needs the path to exist, so it is tried on ever shorter prefixes.
        if (char* real = ::realpath(existing.c_str(), nullptr)) {
            std::string resolved(real);
            std::free(real);
            ensureTrailingSeparator(resolved);
            return normalizedFolder(resolved + missing);
        }
        if (existing.size() <= 1)
            return normalizedFolder(existing + missing);
        // The last level is missing (or cannot be resolved): resolve its parent.
        const std::size_t parent = existing.rfind(kSeparator, existing.size() - 2);
        // For example, with "/a/b/c/" unresolvable, parent is the '/' before "c", so missing
        // becomes "c/" and existing becomes "/a/b/".
        missing = existing.substr(parent + 1) + missing;
        existing.resize(parent + 1);
    }
}

bool isStrictlyInside(std::string_view inner, std::string_view outer)
{
    const std::string in = normalizedFolder(inner);
    const std::string out = normalizedFolder(outer);
    // Normalizing first makes "/a/b" inside "/a"; "/ab/" is not inside "/a/", because the compared
    // prefix "/ab" differs from "/a/".
    return in.size() > out.size() && in.compare(0, out.size(), out) == 0;
}

std::string folderHolding(std::string_view path)
{
    // Trailing separators are skipped, so "/a/b/" gives "/a/". A bare name with no separator gives
    // "." without a separator.
    const std::size_t last = path.find_last_not_of(kSeparator);
    if (last == std::string_view::npos)
        return std::string(path); // the root (or nothing)
    const std::size_t cut = path.rfind(kSeparator, last);
    return cut == std::string_view::npos ? std::string(".") : std::string(path.substr(0, cut + 1));
}

} // namespace quarvel
