#pragma once

#include "platform/FileSystem.h"

#include <string>
#include <vector>

namespace quarvel {

// A job's folders anchored in the file system (FileSystem::anchorFolders)
// for as long as the job lives; dropped when it ends, so that nothing after
// it (the window's own listings) is held to them.
class HeldAnchors
{
public:
    HeldAnchors(FileSystem& fs, const std::vector<std::string>& folders) : m_fs(fs)
    {
        fs.anchorFolders(folders);
    }
    ~HeldAnchors() { m_fs.anchorFolders({}); }
    HeldAnchors(const HeldAnchors&) = delete;
    HeldAnchors& operator=(const HeldAnchors&) = delete;

private:
    FileSystem& m_fs;
};

} // namespace quarvel
