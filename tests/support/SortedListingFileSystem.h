#pragma once

#include "platform/ForwardingFileSystem.h"

namespace quarvel::test {

// Passes every call on to another file system, but delivers each listing
// sorted by name bytes, so that tests can script answers and expect log lines
// in a known order.
class SortedListingFileSystem : public ForwardingFileSystem
{
public:
    explicit SortedListingFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}

    Status listFolder(const std::string& folder, std::string_view mask,
                      std::vector<DirEntry>& entries) override;
};

} // namespace quarvel::test
