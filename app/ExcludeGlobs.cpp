/*
 * Splits the Exclude field at each ';' and keeps each piece that is not empty once trimmed() drops
 * the spaces and tabs at both of its ends.
 */
#include "app/ExcludeGlobs.h"

namespace quarvel {

namespace {

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

} // namespace

std::vector<std::string> excludeGlobs(std::string_view field)
{
    std::vector<std::string> globs;
    while (!field.empty()) {
        const std::size_t end = field.find(';');
        const std::string_view glob = trimmed(field.substr(0, end));
        if (!glob.empty())
            globs.emplace_back(glob);
        // With no ';' left the whole rest is used up; otherwise the ';' goes too, so "a;;b" gives
        // an empty middle piece, which is skipped.
        field.remove_prefix(end == std::string_view::npos ? field.size() : end + 1);
    }
    return globs;
}

} // namespace quarvel
