#pragma once

#include "platform/FileDescriptor.h"
#include "platform/Status.h"

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace quarvel {

// An open journal: its folder (ending with the separator) and its entry
// file, locked for as long as this object lives.
struct OpenJournal
{
    std::string folder;
    FileDescriptor file;
    // The highest number among the kept files (kept-N) still in the folder:
    // a journal taken over from the last run numbers its own after them.
    std::int64_t keptInUse = 0;
};

// Where the undo journals live: one folder per run (run-XXXXXX) below the
// state folder, and "last", a symbolic link naming the newest. Each journal's
// entry file is locked (flock) while a run writes it or an undo reads it, so
// that neither removes the other's folder. Only the last run's journal is
// kept: starting a new one drops every older one that is not in use.
//
// A new run takes the last run's folder over when nobody holds it and its
// journal is short (a small run's): the old entries are cut, and the folder, its entry file, its
// anchor list and "last" stay. Making and removing those for every run cost the file system more
// than a small run's own change. The old kept files go, and so does every other dropped journal:
// renamed aside at once (drop-XXXXXX). Many are removed on a thread of their own while the new run
// goes on, so that removing them never delays the run; the store waits for that removal when it
// ends. A few kept files are removed after the run's flush (removeHeldBack): freed before it, their
// blocks would be released (discarded) within the flush, which costs a small run more than the
// removal itself. One left aside by a run that was killed goes at the
// next drop. Old contents kept on other file systems
// (UndoDataFolder) lie in run folders there, which the journal's file
// "away" lists: they go with it (such a journal is not taken over).
class JournalStore
{
public:
    explicit JournalStore(std::string stateFolder) : m_state(std::move(stateFolder)) {}
    // Waits for the removal of the dropped journals.
    ~JournalStore();
    JournalStore(const JournalStore&) = delete;
    JournalStore& operator=(const JournalStore&) = delete;

    // Makes a new, empty journal (the state folder too, private to the
    // user), or takes the last one over; points "last" at it and drops the
    // older ones.
    Status create(OpenJournal& journal);

    // Opens the last run's journal for reading: ENOENT when there is none,
    // EBUSY while its run is still under way.
    Status openLast(OpenJournal& journal);

    // Removes a journal folder and, when it is the last one, "last".
    void remove(OpenJournal& journal);

    // Removes the few dropped files held back for after the run's flush.
    void removeHeldBack();

    // Replaces the journal's entries with `text` (an undo that could not
    // reverse everything keeps what is left).
    static Status rewrite(OpenJournal& journal, const std::string& text);

    // The whole entry file.
    static Status read(const OpenJournal& journal, std::string& text);

    // Removes a kept file: a name in the journal folder, or a path
    // elsewhere (keptPath).
    static void removeEntry(const OpenJournal& journal, const std::string& name);

    // Where a kept file lies: `kept` in the journal folder, or `kept` itself
    // when it is an absolute path (a file kept on another file system).
    static std::string keptPath(const std::string& folder, const std::string& kept);
    // The names of the kept files in the journal's own folder.
    static std::vector<std::string> keptNames(const OpenJournal& journal);

    // Lists `runFolder`, a folder of kept files elsewhere, as the journal's,
    // before anything is kept in it, so that it goes with the journal.
    static Status noteAway(const OpenJournal& journal, const std::string& runFolder);

    // The name of the journal's folder (run-XXXXXX).
    static std::string runName(const OpenJournal& journal);

    // Flushes the file system the journal is on.
    static void sync(const OpenJournal& journal);

    static constexpr const char* kEntryFile = "journal";
    static constexpr const char* kAwayFile = "away";
    static constexpr const char* kKeptPrefix = "kept-";

private:
    Status makeStateFolder();
    Status makeFresh(OpenJournal& journal);
    bool takeOverLast(OpenJournal& journal, std::vector<std::string>& leftovers);
    void dropOthers(const std::string& keep, std::vector<std::string> leftovers);

    std::string m_state;
    std::thread m_removal; // removes the dropped journals
    std::vector<std::string> m_heldBack;
};

} // namespace quarvel
