#pragma once

#include "engine/journal/RunJournal.h"
#include "engine/journal/WithoutUndoData.h"
#include "platform/ForwardingFileSystem.h"
#include "platform/Path.h"

#include <functional>

namespace quarvel {

// Puts the undo journal in front of the file system a run changes: before a
// file is replaced (a rewrite in place, a copy over an existing file) its old
// content is kept in the journal; after each change that succeeded, the
// journal gets the entry that reverses it, with the state of what the change
// left. A change whose old content cannot be kept is not made
// (Status::kJournalUnavailable), so that everything the run did can be
// reversed. Reads and listings go straight through; the fault hooks and the
// dry run stay in the file system behind it. Staging is never journaled (the
// journal is written at commits), and examined moves may come from several
// threads, so it stages concurrently when the file system behind it does.
// A rewrite in the file's own inode (StagedContent::overwritesInPlace) keeps
// a copy of the old content and is journaled twice: before its first byte
// is written (so that a write cut short is undone too) and after.
class JournalingFileSystem : public ForwardingFileSystem
{
public:
    // The current folder is taken now: relative paths are made absolute
    // against it without asking the system again for every entry.
    JournalingFileSystem(FileSystem& real, RunJournal& journal)
        : ForwardingFileSystem(real), m_journal(journal), m_currentFolder(currentFolder())
    {
    }

    Status rewriteFile(const std::string& source, const std::string& target,
                       std::string_view content) override;
    Status writeCopy(const std::string& source, const std::string& target,
                     std::string_view content) override;
    Status stageRewrite(const std::string& source, const std::string& target,
                        std::unique_ptr<StagedContent>& staged) override;
    Status stageCopy(const std::string& source, const std::string& target,
                     std::unique_ptr<StagedContent>& staged) override;
    Status copyFileNoReplace(const std::string& source, const std::string& target) override;
    Status moveNoReplace(const std::string& from, const std::string& to) override;
    Status moveExamined(const std::string& from, const std::string& to,
                        const FileState& examined) override;
    Status removeFile(const std::string& path) override;
    Status createFolder(const std::string& path) override;
    // The anchors go to the file system behind and, as absolute paths, to
    // the journal.
    void anchorFolders(const std::vector<std::string>& folders) override;
    void syncWritten() override;

    // What becomes of a change whose old content the bound on copies leaves
    // unkept (RunJournal::keep): with `without` set, it may be made without
    // undo data; with none, the default, it is not made
    // (Status::kUndoDataLimit). `without` must outlive the run.
    void setWithoutUndoData(WithoutUndoData* without) { m_withoutUndoData = without; }

private:
    // The old file at `path`, kept when it is a regular file (by a hard link
    // only with `mayLink`); kUnjournaled when it should have been kept but
    // could not be, Status::kUndoDataLimit when only the bound on copies
    // stopped it.
    Status keepOld(const std::string& path, JournalEntry& entry, bool mayLink = true);
    // The change of a file left unkept: made by `change` when the bound
    // stopped the keeping and the run goes on without undo data for it.
    Status unkept(const Status& kept, const JournalEntry& entry,
                  const std::function<Status()>& change);
    // A rewrite in place and a copy that may replace a file, made by
    // `change` once the old content is kept; `inPlace`: the rewrite writes
    // into the file's own inode.
    Status journaledRewrite(const std::string& source, const std::string& target,
                            const std::function<Status()>& change, bool inPlace);
    Status journaledOverwrite(const std::string& source, const std::string& target,
                              const std::function<Status()>& change);
    Status journaledCopy(const std::string& target, const std::function<Status()>& change);
    // The change was made (`status` ok): journaled. Else the kept file goes.
    Status finish(const Status& status, JournalEntry entry);
    // The entry of a change made, written; when it cannot be, the change is
    // reversed where it can be and then fails (Status::kJournalUnavailable).
    Status journaled(const JournalEntry& entry);
    // Undoes a change just made, as the undo would.
    Status reverse(const JournalEntry& entry);

    JournalEntry entryFor(JournalEntry::Kind kind, const std::string& path,
                          const std::string& original = {}) const;

    RunJournal& m_journal;
    const std::string m_currentFolder;
    WithoutUndoData* m_withoutUndoData = nullptr;
};

} // namespace quarvel
