#pragma once

#include "platform/FileDescriptor.h"
#include "platform/Status.h"

#include <memory>
#include <string>
#include <string_view>

namespace quarvel {

// A path made usable for the *at() calls whatever its length. The kernel
// refuses paths of PATH_MAX (4096) bytes or more, so a long path is reached
// in steps: leading parts of it are opened as folders (each part shorter than
// PATH_MAX) until the rest is short, and the call then names that rest
// relative to the last folder opened. An ordinary path costs nothing: dirFd()
// is AT_FDCWD and name() the path itself.
//
// The rest is kept shorter than PATH_MAX by a name's length (255 bytes), so
// that a sibling of it (siblingName) is short enough as well.
//
// A path below one of the anchors in force (AnchoredPaths) is reached from
// the anchor instead, one folder at a time and never through a link: dirFd()
// is then the folder holding the entry and name() the entry's own name
// (trailing separators dropped, "." for an anchor itself), so that only the
// call itself decides whether a link there is followed.
class AtPath
{
public:
    enum class Anchors
    {
        Respected,
        Ignored, // the path is resolved as it says, links and all
    };

    // Resolves `path`; status() tells whether a leading folder failed to open
    // (with ENAMETOOLONG when one name in it is longer than any folder name,
    // Status::kIsSymbolicLink when a folder below an anchor is a link).
    explicit AtPath(std::string_view path, Anchors anchors = Anchors::Respected);

    const Status& status() const { return m_status; }
    int dirFd() const;
    const char* name() const { return m_rest.c_str(); }
    // Whether the path lies below an anchor.
    bool anchored() const { return m_anchored; }

    // The folder holding the entry, relative to dirFd(): "." when the rest
    // is a bare name.
    std::string folderName() const;
    // An entry called `leaf` in the same folder, relative to dirFd().
    std::string siblingName(std::string_view leaf) const;

private:
    bool resolveBelowAnchor(std::string_view path);
    Status openFolderOf(std::string_view path);
    Status openLeadingFolders(std::string_view path);

    FileDescriptor m_dir;
    std::shared_ptr<const FileDescriptor> m_anchorFolder; // below an anchor: the entry's folder
    std::string m_rest;
    Status m_status;
    bool m_anchored = false;
};

} // namespace quarvel
