#pragma once

#include "platform/AnchoredPaths.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quarvel {

// The folders one thread reached below the anchors last, so that the next
// path in one of them is answered without AnchoredPaths' lock, as long as
// nothing changed since (its `version`). A run's threads work in a few
// folders at a time: the source's, the output's, the journal's. Each is the
// thread's own descriptor of the folder (a duplicate), so that the copies
// AtPath takes count their users without a counter that other threads
// share.
class RecentFolders
{
public:
    static constexpr std::size_t kKept = 4;

    // True with `resolved` filled when `path` is an entry of one of them.
    bool find(const void* owner, std::uint64_t version, std::string_view path,
              AnchoredPath& resolved) const;
    // `resolved.folder`, the folder `folder` names, becomes one of them;
    // `resolved` then holds the thread's own descriptor.
    void keep(const void* owner, std::uint64_t version, std::string_view folder,
              AnchoredPath& resolved);
    // Closes them.
    void clear();

private:
    struct Folder
    {
        std::string path; // ends with the separator
        std::shared_ptr<const FileDescriptor> opened;
    };

    const void* m_owner = nullptr;
    std::uint64_t m_version = 0;
    std::array<Folder, kKept> m_folders;
    std::size_t m_next = 0;
};

} // namespace quarvel
