#pragma once

#include "engine/RunOptions.h"
#include "engine/run/SkipRules.h"
#include "platform/FileSystem.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quarvel {

// The per-folder step: given a relative folder path, returns how many files
// of that folder it changed.
using FolderStep = std::function<int(const std::string& relativePath)>;
// The same, also handed the walk's own complete listing of a folder that
// holds no subfolder to visit (which the step may take over instead of
// listing the folder again), or nullptr.
using ListedFolderStep =
    std::function<int(const std::string& relativePath, std::vector<DirEntry>* listing)>;

// Told of an entry the walk left alone: its folder (relative to the start
// folder), the entry and why.
using SkippedEntry =
    std::function<void(const std::string& relativePath, const DirEntry& entry, SkipReason reason)>;

struct WalkOptions
{
    std::string startDir; // ends with kSeparator
    bool recurse = true;
    std::vector<std::string> excludedRelative; // relative folder paths never entered
    // Entries left alone, when set: a subfolder they match is not entered.
    // Each one that would have been used (a subfolder to visit, a file
    // `mask` selects) is told to `skipped` as its folder is listed.
    const SkipRules* skipRules = nullptr;
    std::string_view mask = "*.*";
    SkippedEntry skipped;
    // Subfolders are visited, and the entries left alone told, in this
    // order; a handed listing stays in the file system's order.
    EntryOrder order = EntryOrder::Natural;
};

// Visits the start folder and, with recurse, every folder below it, depth
// first and post-order, handing each folder once to `step`; returns the sum
// of the steps' results. Symbolic links are never descended. A missing or
// unreadable start folder gives 0.
int WalkDirectory(FileSystem& fs, const WalkOptions& options, const FolderStep& step,
                  const std::function<bool()>& stop = {});
int WalkDirectory(FileSystem& fs, const WalkOptions& options, const ListedFolderStep& step,
                  const std::function<bool()>& stop = {});

// The entries of `folder` that `mask` selects, in the file system's order:
// taken from `listing` (a complete listing handed to a ListedFolderStep)
// when there is one, else listed now.
Status selectedEntries(FileSystem& fs, const std::string& folder, std::string_view mask,
                       std::vector<DirEntry>* listing, std::vector<DirEntry>& entries);
// The same for a run's folder `relativePath` below `selection`'s start
// folder, without the entries its SkipRules leave alone, still in the file
// system's order: for a step that puts in order only what it acts on.
Status listedSelection(FileSystem& fs, const FileSelection& selection,
                       const std::string& relativePath, std::vector<DirEntry>* listing,
                       std::vector<DirEntry>& entries);
// The same in the selection's order.
Status selectedEntries(FileSystem& fs, const FileSelection& selection,
                       const std::string& relativePath, std::vector<DirEntry>* listing,
                       std::vector<DirEntry>& entries);

} // namespace quarvel
