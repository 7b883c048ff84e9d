#pragma once

#include "platform/FileDescriptor.h"
#include "platform/OpenedFolders.h"
#include "platform/Status.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace quarvel {

// A path below an anchor, made ready for the *at() calls: the folder that
// holds its last name, open, and that name.
struct AnchoredPath
{
    std::shared_ptr<const FileDescriptor> folder; // null when it cannot be reached
    std::string leaf; // one name without separators; "." for an anchor itself
    Status status;    // why the folder cannot be reached
};

// The folders a job works in (the run's start and output folders, the
// undo's), and the folders below them reached so far.
//
// Each anchor is resolved once, as its path says (links included: the user
// chose it), and held open. A path below an anchor is never handed to the
// kernel whole again: it is reached from the anchor's descriptor one folder
// at a time, each opened without following a link, and only its last name
// is left to the final call. A folder that another user swapped for a link
// to somewhere else therefore leads nowhere; the path fails with
// Status::kIsSymbolicLink. The folders opened on the way are kept
// (OpenedFolders), and each stays the folder it was opened as, whatever
// happens to its name later.
//
// The anchors hold for the whole process, as its current folder does: a
// job's workers and every platform call that takes a path (AtPath) resolve
// through them. Paths below no anchor are left as they are.
class AnchoredPaths
{
public:
    static AnchoredPaths& process();

    // Replaces the anchors by `folders`; an empty list drops them. A folder
    // that cannot be opened stays an anchor: every path below it fails with
    // the reason.
    void anchor(const std::vector<std::string>& folders);
    // One more anchor while anchors are in force: a folder of the program's
    // own (the undo journal's) that may lie below another anchor.
    void addOwnFolder(const std::string& folder);

    // False when `path` lies below no anchor; otherwise true with `resolved`
    // filled in.
    bool resolve(std::string_view path, AnchoredPath& resolved);

    // `folder`, a path below an anchor, was just listed through `opened`
    // (itself opened without following a link): later paths in it reach
    // the very folder that was listed.
    void rememberListed(std::string_view folder, std::shared_ptr<const FileDescriptor> opened);

private:
    struct Anchor
    {
        std::string path; // ends with the separator
        std::shared_ptr<const FileDescriptor> opened;
        Status status;
    };

    static Anchor open(const std::string& folder);
    // resolve() under the lock; `folder` gets the part of `path` naming the
    // folder that holds the entry.
    bool resolveLocked(std::string_view path, AnchoredPath& resolved, std::string_view& folder);
    const Anchor* anchorOf(std::string_view path) const;
    std::shared_ptr<const FileDescriptor> folderAt(const Anchor& anchor, std::string_view folder,
                                                   std::unique_lock<std::mutex>& lock,
                                                   Status& status);
    std::shared_ptr<const FileDescriptor> openBelow(std::shared_ptr<const FileDescriptor> from,
                                                    std::string_view folder, std::size_t reached,
                                                    std::unique_lock<std::mutex>& lock,
                                                    Status& status);

    std::mutex m_mutex;
    std::vector<Anchor> m_anchors;
    OpenedFolders m_opened;
    std::uint64_t m_generation = 0; // counts the anchor sets, so that no stale folder is kept
    // Counts every change of what a path leads to (anchors, folders listed),
    // for the folders each thread reached last (RecentFolders).
    std::atomic<std::uint64_t> m_version{0};
    std::atomic<bool> m_inForce{false};
};

// Why an openat() of `name` in `dirFd` with O_NOFOLLOW failed, errno as it
// left: Status::kIsSymbolicLink when the entry is a link (the kernel says
// ELOOP, or ENOTDIR with O_DIRECTORY), the system's reason otherwise.
Status noFollowFailure(int dirFd, const char* name);

} // namespace quarvel
