#pragma once

#include "platform/FileDescriptor.h"
#include "platform/Status.h"

#include <string>
#include <thread>

namespace quarvel {

// An open journal: its folder (ending with the separator) and its entry
// file, locked for as long as this object lives.
struct OpenJournal
{
    std::string folder;
    FileDescriptor file;
};

// Where the undo journals live: one folder per run (run-XXXXXX) below the
// state folder, and "last", a symbolic link naming the newest. Each journal's
// entry file is locked (flock) while a run writes it or an undo reads it, so
// that neither removes the other's folder. Only the last run's journal is
// kept: starting a new one drops every older one that is not in use. A
// dropped journal is renamed aside at once (drop-XXXXXX) and removed on a
// thread of its own while the new run goes on, so that removing many kept
// contents never delays the run; the store waits for that removal when it
// ends. One left aside by a run that was killed goes at the next drop.
// Old contents kept on other file systems (UndoDataFolder) lie in run
// folders there, which the journal's file "away" lists: they go with it.
class JournalStore
{
public:
    explicit JournalStore(std::string stateFolder) : m_state(std::move(stateFolder)) {}
    // Waits for the removal of the dropped journals.
    ~JournalStore();
    JournalStore(const JournalStore&) = delete;
    JournalStore& operator=(const JournalStore&) = delete;

    // Makes a new, empty journal (the state folder too, private to the
    // user), points "last" at it and drops the older ones.
    Status create(OpenJournal& journal);

    // Opens the last run's journal for reading: ENOENT when there is none,
    // EBUSY while its run is still under way.
    Status openLast(OpenJournal& journal);

    // Removes a journal folder and, when it is the last one, "last".
    void remove(OpenJournal& journal);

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

    // Lists `runFolder`, a folder of kept files elsewhere, as the journal's,
    // before anything is kept in it, so that it goes with the journal.
    static Status noteAway(const OpenJournal& journal, const std::string& runFolder);

    // The name of the journal's folder (run-XXXXXX).
    static std::string runName(const OpenJournal& journal);

    // Flushes the file system the journal is on.
    static void sync(const OpenJournal& journal);

    static constexpr const char* kEntryFile = "journal";
    static constexpr const char* kAwayFile = "away";

private:
    Status makeStateFolder();
    void dropOthers(const std::string& keep);

    std::string m_state;
    std::thread m_removal; // removes the dropped journals
};

} // namespace quarvel
