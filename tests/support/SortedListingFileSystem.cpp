/*
 * Forwards each listing to the inner file system, then sorts the entries by name, whatever status
 * came back.
 */
#include "tests/support/SortedListingFileSystem.h"

#include <algorithm>

namespace quarvel::test {

Status SortedListingFileSystem::listFolder(const std::string& folder, std::string_view mask,
                                           std::vector<DirEntry>& entries)
{
    const Status status = inner().listFolder(folder, mask, entries);
    // The entries are sorted even when the listing fails, so a partial listing is ordered too.
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return status;
}

} // namespace quarvel::test
