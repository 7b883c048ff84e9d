#include "engine/UndoJob.h"

#include "engine/journal/JournalEntry.h"
#include "engine/journal/PutBackOverwritten.h"
#include "engine/journal/PutBackReplaced.h"
#include "engine/names/CaseOnlyRename.h"
#include "engine/run/HeldAnchors.h"
#include "platform/AnchorList.h"
#include "platform/JournalStore.h"
#include "platform/RemoveFolder.h"
#include "platform/TemporaryName.h"

#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace quarvel {

namespace {

using Action = UndoStep::Action;

// One line of the journal: its entry, or nothing when it cannot be read
// (its bytes are then kept as they are).
struct JournalLine
{
    int number = 0;
    std::optional<JournalEntry> entry;
    std::string raw;
};

// Reads the lines. The writer stores a line's break last and pads the file
// with NUL bytes, so a run killed while writing leaves its last line without
// a break: that line is unreadable like any damaged one, while padding alone
// is no line at all.
std::vector<JournalLine> journalLines(std::string_view text)
{
    std::vector<JournalLine> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        const bool cut = end == std::string_view::npos;
        std::string_view line = text.substr(start, cut ? std::string_view::npos : end - start);
        if (cut) {
            line = line.substr(0, line.find_last_not_of('\0') + 1);
            if (line.empty())
                break;
        }
        JournalLine read{static_cast<int>(lines.size()) + 1, std::nullopt, std::string(line)};
        // No path holds a NUL byte: such a line is damaged.
        if (!cut && line.find('\0') == std::string_view::npos)
            read.entry = decodeJournalEntry(line);
        lines.push_back(std::move(read));
        start = cut ? text.size() : end + 1;
    }
    return lines;
}

// An in-place rewrite is journaled before its write and after: the line
// after (with the same kept file) settles the one before, which then has
// nothing left to reverse. A line before without one after is a write cut
// short, reversed as it stands.
void dropSettledOverwrites(std::vector<JournalLine>& lines)
{
    std::set<std::string> settled; // the kept files of the lines after
    std::vector<JournalLine> left;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const auto kind = it->entry ? it->entry->kind : JournalEntry::Kind::Rename;
        if (kind != JournalEntry::Kind::Overwriting && it->entry && !it->entry->kept.empty())
            settled.insert(it->entry->kept);
        if (kind != JournalEntry::Kind::Overwriting || !settled.contains(it->entry->kept))
            left.push_back(std::move(*it));
    }
    lines.assign(std::make_move_iterator(left.rbegin()), std::make_move_iterator(left.rend()));
}

Status loadJournal(const std::string& stateFolder, OpenJournal& journal,
                   std::vector<JournalLine>& lines)
{
    JournalStore store(stateFolder);
    if (Status opened = store.openLast(journal); !opened)
        return opened;
    std::string text;
    if (Status read = JournalStore::read(journal, text); !read)
        return read;
    lines = journalLines(text);
    dropSettledOverwrites(lines);
    return Status::ok();
}

OperationStatus changedSinceRun(const FileState& now)
{
    return OperationStatus::failed(0,
                                   now.exists ? "changed since the run" : "missing since the run");
}

// The reversals, carried out (or, in a dry run, checked) one by one.
class Reverser
{
public:
    Reverser(FileSystem& fs, const std::string& journalFolder, bool dryRun)
        : m_fs(fs), m_folder(journalFolder), m_dryRun(dryRun)
    {
    }

    UndoStep reverse(const JournalLine& line);

private:
    UndoStep reverse(const JournalEntry& entry);
    UndoStep rename(const JournalEntry& entry);
    UndoStep remove(const JournalEntry& entry);
    UndoStep restore(const JournalEntry& entry);
    UndoStep overwrite(const JournalEntry& entry);
    UndoStep removeFolder(const JournalEntry& entry);
    // True when `path` holds just what the run left (or, with `after` not
    // existing, nothing at all), or just what this undo put there.
    bool asLeft(const std::string& path, const FileState& after, OperationStatus& status) const;
    bool nameFree(const std::string& path, OperationStatus& status) const;
    // True when the old content the entry kept is still there to put back.
    bool keptThere(const JournalEntry& entry, OperationStatus& status) const;
    bool folderEmpty(const std::string& path);
    // What `path` holds now; in a dry run, as the steps so far would have left it.
    FileState stateNow(const std::string& path) const;
    bool gone(const std::string& path) const;
    // A dry run's path whose file the steps so far would have moved away
    // under a name that differs in letter case alone (a file system that
    // ignores case still finds it there).
    bool movedAwayInOtherCase(const std::string& path, const FileState& now) const;
    void moved(const std::string& from, const std::string& to);
    void removed(const std::string& path);

    FileSystem& m_fs;
    const std::string& m_folder;
    const bool m_dryRun;
    // Dry run: what the steps so far would have left at each path they
    // touched (a state that does not exist: removed or moved away).
    // Real run: the files this undo moved into or out of a temporary name,
    // as they were right after. A case-only rename went through such a
    // name, and the steps after (the move on from there, the rewrite made
    // under the old name) check the file against this, not against the
    // run's record: some file systems (fusefat) stamp a file's modification
    // time when it is renamed.
    std::map<std::string, FileState> m_placed;
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::string> m_movedAway; // dry run
};

std::string_view leafOf(const std::string& path)
{
    return std::string_view(path).substr(path.rfind('/') + 1);
}

FileState Reverser::stateNow(const std::string& path) const
{
    if (const auto placed = m_placed.find(path); m_dryRun && placed != m_placed.end())
        return placed->second;
    FileState now = fileStateOf(path);
    return m_dryRun && now.exists && movedAwayInOtherCase(path, now) ? FileState{} : now;
}

bool Reverser::gone(const std::string& path) const
{
    const auto placed = m_placed.find(path);
    return placed != m_placed.end() && !placed->second.exists;
}

bool Reverser::movedAwayInOtherCase(const std::string& path, const FileState& now) const
{
    const auto left = m_movedAway.find({now.device, now.inode});
    return left != m_movedAway.end() && gone(left->second) &&
           namesItselfInOtherCase(m_fs, left->second, path);
}

void Reverser::moved(const std::string& from, const std::string& to)
{
    if (m_dryRun) {
        const FileState state = stateNow(from);
        m_movedAway[{state.device, state.inode}] = from;
        m_placed[to] = state;
        m_placed[from] = FileState{};
    } else {
        const bool chained = isTemporaryName(leafOf(from)) || isTemporaryName(leafOf(to));
        m_placed.erase(from);
        if (chained)
            m_placed[to] = fileStateOf(to);
    }
}

void Reverser::removed(const std::string& path)
{
    if (m_dryRun)
        m_placed[path] = FileState{};
}

UndoStep Reverser::reverse(const JournalLine& line)
{
    if (line.entry)
        return reverse(*line.entry);
    UndoStep step{Action::Unreadable, {}, {}, OperationStatus::failed(0, "cannot be read")};
    step.line = line.number;
    return step;
}

UndoStep Reverser::reverse(const JournalEntry& entry)
{
    switch (entry.kind) {
    case JournalEntry::Kind::Rename:
        return rename(entry);
    case JournalEntry::Kind::Created:
        return remove(entry);
    case JournalEntry::Kind::Replaced:
        return restore(entry);
    case JournalEntry::Kind::Folder:
        return removeFolder(entry);
    case JournalEntry::Kind::Overwriting:
    case JournalEntry::Kind::Overwritten:
        return overwrite(entry);
    }
    return {};
}

bool Reverser::asLeft(const std::string& path, const FileState& after,
                      OperationStatus& status) const
{
    const auto placed = m_placed.find(path);
    const FileState& expected = placed == m_placed.end() ? after : placed->second;
    const FileState now = stateNow(path);
    const bool same = expected.exists ? now.unchangedSince(expected) : !now.exists;
    if (!same)
        status = after.exists ? changedSinceRun(now)
                              : OperationStatus::failed(EEXIST, "a file of that name exists now");
    return same;
}

bool Reverser::keptThere(const JournalEntry& entry, OperationStatus& status) const
{
    if (fileStateOf(JournalStore::keptPath(m_folder, entry.kept)).exists)
        return true;
    status = OperationStatus::failed(ENOENT, "the old content kept for the undo is missing");
    return false;
}

bool Reverser::nameFree(const std::string& path, OperationStatus& status) const
{
    if (!stateNow(path).exists)
        return true;
    status = OperationStatus::failed(EEXIST, "a file of that name exists now");
    return false;
}

UndoStep Reverser::rename(const JournalEntry& entry)
{
    UndoStep step{Action::Rename, entry.path, entry.original, {}};
    if (!asLeft(entry.path, entry.after, step.status) || !nameFree(entry.original, step.status))
        return step;
    if (Status done = m_dryRun ? Status::ok() : m_fs.moveNoReplace(entry.path, entry.original);
        !done)
        step.status = OperationStatus::failed(done);
    else
        moved(entry.path, entry.original);
    return step;
}

UndoStep Reverser::remove(const JournalEntry& entry)
{
    UndoStep step{Action::Remove, entry.path, {}, {}};
    if (!asLeft(entry.path, entry.after, step.status))
        return step;
    if (m_dryRun)
        removed(entry.path);
    else if (Status done = m_fs.removeFile(entry.path); !done)
        step.status = OperationStatus::failed(done);
    return step;
}

UndoStep Reverser::restore(const JournalEntry& entry)
{
    UndoStep step{Action::Restore, entry.path, entry.original, {}};
    const bool samePath = entry.path == entry.original;
    // A result removed since the run is no reason to keep the old content away.
    const bool resultGone = entry.after.exists && !stateNow(entry.path).exists;
    if ((!resultGone && !asLeft(entry.path, entry.after, step.status)) ||
        (!samePath && !nameFree(entry.original, step.status)) || !keptThere(entry, step.status) ||
        m_dryRun)
        return step;
    const Status restored =
        putBackReplaced(m_fs, JournalStore::keptPath(m_folder, entry.kept), entry, !resultGone);
    if (!restored)
        step.status = OperationStatus::failed(restored);
    return step;
}

// An in-place rewrite: its outcome when unchanged since the run, or a
// write cut short wherever the file is now; the old content goes back into
// the file's own inode, so every link to it sees it again.
UndoStep Reverser::overwrite(const JournalEntry& entry)
{
    UndoStep step{Action::Restore, entry.path, entry.original, {}};
    const bool settled = entry.kind == JournalEntry::Kind::Overwritten;
    const std::string now = overwrittenFileNow(entry);
    if (settled && !asLeft(entry.path, entry.after, step.status))
        return step;
    if (now.empty()) {
        step.status = changedSinceRun(fileStateOf(entry.path));
        return step;
    }
    if ((now != entry.original && !nameFree(entry.original, step.status)) ||
        !keptThere(entry, step.status) || m_dryRun)
        return step;
    const std::string kept = JournalStore::keptPath(m_folder, entry.kept);
    if (Status restored = putBackOverwritten(m_fs, kept, entry); !restored)
        step.status = OperationStatus::failed(restored);
    else
        m_fs.removeFile(kept); // no longer needed; the journal folder goes at the end anyway
    return step;
}

bool Reverser::folderEmpty(const std::string& path)
{
    std::vector<DirEntry> entries;
    if (!m_fs.listFolder(path, "*", entries))
        return true; // the removal itself says why
    for (const DirEntry& entry : entries) {
        if (entry.name != "." && entry.name != ".." && !gone(path + entry.name) &&
            !gone(path + entry.name + '/'))
            return false;
    }
    return true;
}

UndoStep Reverser::removeFolder(const JournalEntry& entry)
{
    UndoStep step{Action::RemoveFolder, entry.path, {}, {}};
    if (m_dryRun) {
        if (!m_fs.folderExists(entry.path))
            step.status = OperationStatus::failed(Status::error(ENOENT));
        else if (!folderEmpty(entry.path))
            step.status = OperationStatus::failed(Status::error(ENOTEMPTY));
        else
            removed(entry.path);
    } else if (Status removed = removeEmptyFolder(entry.path); !removed) {
        step.status = OperationStatus::failed(removed);
    }
    return step;
}

// Old contents kept in the journal's folder that no line records: a run
// was killed between a change and its line (or, having taken the folder
// over, before it removed the last run's). The undo cannot know where such
// a content belongs; it names it, and keeps it.
std::vector<std::string> unrecordedKept(const OpenJournal& journal,
                                        const std::vector<JournalLine>& lines)
{
    std::set<std::string_view> recorded;
    for (const JournalLine& line : lines) {
        if (!line.entry)
            return {}; // the journal stays, and with it every kept file
        recorded.insert(line.entry->kept);
    }
    std::vector<std::string> unrecorded;
    for (const std::string& name : JournalStore::keptNames(journal)) {
        if (!recorded.contains(name))
            unrecorded.push_back(journal.folder + name);
    }
    return unrecorded;
}

// The folders the run was anchored in, and the journal's own: the undo
// follows no link below them either. None for a journal kept before runs
// recorded their anchors.
std::vector<std::string> undoFolders(const OpenJournal& journal)
{
    std::vector<std::string> folders;
    if (readAnchorList(journal.folder, folders))
        folders.push_back(journal.folder);
    return folders;
}

// After the undo: the journal goes, or keeps only what could not be
// reversed (and the old contents no line records).
void closeJournal(const std::string& stateFolder, OpenJournal& journal,
                  const std::vector<const JournalLine*>& left, bool keepFolder)
{
    if (left.empty() && !keepFolder) {
        JournalStore(stateFolder).remove(journal);
        return;
    }
    std::string text;
    for (auto it = left.rbegin(); it != left.rend(); ++it)
        text += ((*it)->entry ? encodeJournalEntry(*(*it)->entry) : (*it)->raw) + '\n';
    JournalStore::rewrite(journal, text);
    JournalStore::sync(journal);
}

} // namespace

Status lastRunOperations(const std::string& stateFolder, int& operations)
{
    OpenJournal journal;
    std::vector<JournalLine> lines;
    const Status loaded = loadJournal(stateFolder, journal, lines);
    operations = static_cast<int>(lines.size() + unrecordedKept(journal, lines).size());
    return loaded;
}

Status runUndo(const std::string& stateFolder, FileSystem& fs, bool dryRun, UndoObserver& observer,
               UndoSummary& summary)
{
    OpenJournal journal;
    std::vector<JournalLine> lines;
    if (Status loaded = loadJournal(stateFolder, journal, lines); !loaded)
        return loaded;
    summary = {static_cast<int>(lines.size()), 0, 0};
    const HeldAnchors anchors(fs, undoFolders(journal));
    const std::vector<std::string> unrecorded = unrecordedKept(journal, lines);
    Reverser reverser(fs, journal.folder, dryRun);
    std::vector<const JournalLine*> left; // newest first
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const UndoStep step = reverser.reverse(*it);
        if (step.status.isFailure()) {
            ++summary.failures;
            left.push_back(&*it);
        } else {
            ++summary.reversed;
        }
        observer.stepDone(step);
    }
    for (const std::string& kept : unrecorded) {
        ++summary.operations;
        ++summary.failures;
        observer.stepDone({Action::Unrecorded,
                           kept,
                           {},
                           OperationStatus::failed(0, "no line of the undo journal says whose it "
                                                      "is (a run was stopped before it could "
                                                      "record it or remove it)")});
    }
    if (!dryRun) {
        fs.syncWritten();
        closeJournal(stateFolder, journal, left, !unrecorded.empty());
    }
    observer.undoFinished(summary);
    return Status::ok();
}

} // namespace quarvel
