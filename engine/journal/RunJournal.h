#pragma once

#include "engine/journal/JournalEntry.h"
#include "platform/JournalStore.h"
#include "platform/KeptFile.h"
#include "platform/MappedLineWriter.h"
#include "platform/WriteTracker.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quarvel {

// The undo journal of one run, written as the run goes: each entry goes to
// the entry file as soon as its change is made (through a mapping of the
// file, with no system call per entry and no flush; sync() flushes once at
// the end), so a run killed half-way leaves a journal of what it did. The
// journal is made at its first use, so a run that changes nothing leaves
// the previous run's journal in place. Its calls may come from several
// threads at once.
class RunJournal
{
public:
    explicit RunJournal(std::string stateFolder) : m_store(std::move(stateFolder)) {}

    // The folders the run is anchored in (absolute paths): kept with the
    // journal when it is made, for the undo.
    void noteAnchors(std::vector<std::string> folders);
    // Ok when entries can be written (the journal is made on the first call).
    Status ready();
    // Keeps the file at `path` (as `state` describes it) before it is
    // replaced, on its own file system where it can: in the journal folder
    // when that is on the same one, else in a run folder of the user's undo
    // data folder at the top of the file's mount (UndoDataFolder), else in
    // the journal folder after all. A hard link is tried first (only with
    // `mayLink`), then a reflink, then a copy. The copies kept in one place
    // take at most the smaller of 1 GiB and a tenth of the space that was
    // free there; once a copy would pass that, no further copy is made
    // there (Status::kUndoDataLimit). `kept` receives the kept file's name
    // in the journal folder, or its path elsewhere.
    Status keep(const std::string& path, const FileState& state, std::string& kept,
                bool mayLink = true);
    // A kept file whose change did not happen after all.
    void discard(const std::string& kept);
    // Where a kept file lies.
    std::string keptPath(const std::string& kept);
    // Writes the entry's line. Once a line could not be written (no space
    // left, say), the journal is no longer ready.
    Status add(const JournalEntry& entry);
    // Completes the entry file (cut to its content; no flush).
    void finish();
    // The file system the journal is on; none while it is not made.
    std::optional<std::uint64_t> device();
    // Completes the entry file and flushes the journal's file system once.
    void sync();
    // After the run's flush: what the drop of the last journal held back goes.
    void flushed();

    // How the kept files were kept, counted (for the benchmark's notes).
    std::int64_t keptBy(KeepMethod method) const { return m_keptBy[static_cast<int>(method)]; }

private:
    // A place where old contents are kept, and the room left there for copies.
    struct KeepPlace
    {
        std::string folder; // ends with the separator; empty when none could be had
        bool inJournal = false;
        std::uint64_t copyRoom = 0;
    };

    Status readyLocked(); // ready(), m_mutex held
    // The place for a file on `device` (m_mutex held).
    KeepPlace& placeFor(const std::string& path, std::uint64_t device);
    KeepPlace awayPlaceFor(const std::string& path);
    Status keepAnchors();

    std::mutex m_mutex;
    JournalStore m_store;
    OpenJournal m_journal;
    bool m_tried = false;
    Status m_status;
    std::int64_t m_nextKept = 0;
    std::int64_t m_keptBy[3] = {0, 0, 0};
    KeepPlace m_home;                          // the journal folder
    std::uint64_t m_journalDevice = 0;         // the journal folder's, once it is made
    std::map<std::uint64_t, KeepPlace> m_away; // by device
    std::vector<std::string> m_anchors;
    WriteTracker m_written;
    // Declared after m_journal: the file is cut to its content before it closes.
    std::unique_ptr<MappedLineWriter> m_lines;
};

} // namespace quarvel
