#pragma once

#include "platform/FileDescriptor.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quarvel {

// Descriptors of folders, by the path they were reached as (ending with the
// separator): the last kKept kept, the oldest going first. Not locked: its
// owner (AnchoredPaths) is.
class OpenedFolders
{
public:
    // Enough for the folders a run works in at once (the walk's, the
    // workers', the output tree's), few enough to spare descriptors.
    static constexpr std::size_t kKept = 64;

    // The folder at `path`, or null.
    std::shared_ptr<const FileDescriptor> find(std::string_view path) const;
    // `opened` is now the folder at `path`.
    void keep(std::string_view path, std::shared_ptr<const FileDescriptor> opened);
    void clear();

private:
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const
        {
            return std::hash<std::string_view>{}(path);
        }
    };

    std::unordered_map<std::string, std::shared_ptr<const FileDescriptor>, Hash, std::equal_to<>>
        m_byPath;
    std::array<std::string, kKept> m_order; // the paths kept, the slot to fill next the oldest
    std::size_t m_next = 0;
};

} // namespace quarvel
