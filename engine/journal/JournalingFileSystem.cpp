#include "engine/journal/JournalingFileSystem.h"

#include "engine/journal/PutBackOverwritten.h"
#include "engine/journal/PutBackReplaced.h"
#include "platform/Path.h"
#include "platform/RemoveFolder.h"
#include "platform/RenameStamps.h"

#include <sys/stat.h>

namespace quarvel {

namespace {

const Status kUnjournaled = Status::error(Status::kJournalUnavailable);

} // namespace

JournalEntry JournalingFileSystem::entryFor(JournalEntry::Kind kind, const std::string& path,
                                            const std::string& original) const
{
    JournalEntry entry;
    entry.kind = kind;
    // The undo may run from another folder.
    entry.path = absolutePathIn(m_currentFolder, path);
    entry.original = original.empty() ? original : absolutePathIn(m_currentFolder, original);
    return entry;
}

Status JournalingFileSystem::keepOld(const std::string& path, JournalEntry& entry, bool mayLink)
{
    if (!m_journal.ready())
        return kUnjournaled;
    entry.before = fileStateOf(path);
    if (!entry.before.exists || !S_ISREG(entry.before.mode))
        return Status::ok(); // nothing to keep; the change itself refuses what it cannot replace
    const Status kept = m_journal.keep(path, entry.before, entry.kept, mayLink);
    return kept || kept.code() == Status::kUndoDataLimit ? kept : kUnjournaled;
}

Status JournalingFileSystem::unkept(const Status& kept, const JournalEntry& entry,
                                    const std::function<Status()>& change)
{
    if (kept.code() == Status::kUndoDataLimit && m_withoutUndoData != nullptr &&
        m_withoutUndoData->goOn(entry.original))
        return change();
    return kept;
}

Status JournalingFileSystem::finish(const Status& status, JournalEntry entry)
{
    if (!status) {
        m_journal.discard(entry.kept);
        return status;
    }
    entry.after = fileStateOf(entry.path);
    return journaled(entry);
}

Status JournalingFileSystem::journaled(const JournalEntry& entry)
{
    if (m_journal.add(entry))
        return Status::ok();
    // The undo would not know of the change, so it is reversed here and
    // fails as unjournaled. Should the reversal fail too, the change stays
    // and counts as made (a replaced content is still kept in the journal
    // folder).
    return reverse(entry) ? kUnjournaled : Status::ok();
}

Status JournalingFileSystem::reverse(const JournalEntry& entry)
{
    switch (entry.kind) {
    case JournalEntry::Kind::Rename:
        return inner().moveNoReplace(entry.path, entry.original);
    case JournalEntry::Kind::Created:
        return inner().removeFile(entry.path);
    case JournalEntry::Kind::Folder:
        return removeEmptyFolder(entry.path);
    case JournalEntry::Kind::Overwriting:
    case JournalEntry::Kind::Overwritten:
        return putBackOverwritten(inner(), m_journal.keptPath(entry.kept), entry);
    case JournalEntry::Kind::Replaced:
        break;
    }
    if (entry.kept.empty())
        return Status::error(ENOENT);
    return putBackReplaced(inner(), m_journal.keptPath(entry.kept), entry, true);
}

// Through the staging, so that whether the file is rewritten in its own
// inode is settled before its old content is kept (a hard link kept in the
// journal would count as one more link).
Status JournalingFileSystem::rewriteFile(const std::string& source, const std::string& target,
                                         std::string_view content)
{
    std::unique_ptr<StagedContent> staged;
    if (Status status = stageRewrite(source, target, staged); !status)
        return status;
    if (Status written = staged->write(std::span(&content, 1)); !written)
        return written;
    return staged->commit();
}

Status JournalingFileSystem::writeCopy(const std::string& source, const std::string& target,
                                       std::string_view content)
{
    return journaledCopy(target, [&] { return inner().writeCopy(source, target, content); });
}

Status JournalingFileSystem::journaledRewrite(const std::string& source, const std::string& target,
                                              const std::function<Status()>& change, bool inPlace)
{
    if (inPlace)
        return journaledOverwrite(source, target, change);
    JournalEntry entry = entryFor(JournalEntry::Kind::Replaced, target, source);
    if (Status kept = keepOld(source, entry); !kept)
        return unkept(kept, entry, change);
    return finish(change(), std::move(entry));
}

Status JournalingFileSystem::journaledOverwrite(const std::string& source,
                                                const std::string& target,
                                                const std::function<Status()>& change)
{
    JournalEntry entry = entryFor(JournalEntry::Kind::Overwriting, target, source);
    if (Status kept = keepOld(source, entry, false); !kept)
        return unkept(kept, entry, change);
    if (!entry.kept.empty() && !m_journal.add(entry)) {
        m_journal.discard(entry.kept);
        return kUnjournaled;
    }
    const Status changed = change();
    if (entry.kept.empty())
        return changed; // nothing was there to rewrite: the change failed by itself
    // A write that failed part way is put back at once; the outcome is
    // journaled all the same, as the file was written.
    if (!changed)
        putBackOverwritten(inner(), m_journal.keptPath(entry.kept), entry);
    entry.kind = JournalEntry::Kind::Overwritten;
    if (const std::string now = overwrittenFileNow(entry); !now.empty())
        entry.path = now;
    else if (changed)
        entry.kind = JournalEntry::Kind::Replaced; // another file had taken the name: replaced
    entry.after = fileStateOf(entry.path);
    const Status settled = journaled(entry);
    return changed ? settled : changed;
}

Status JournalingFileSystem::journaledCopy(const std::string& target,
                                           const std::function<Status()>& change)
{
    JournalEntry entry = entryFor(JournalEntry::Kind::Replaced, target, target);
    if (Status kept = keepOld(target, entry); !kept)
        return unkept(kept, entry, change);
    if (entry.kept.empty()) {
        entry.kind = JournalEntry::Kind::Created;
        entry.original.clear();
        entry.before = {};
    }
    return finish(change(), std::move(entry));
}

namespace {

// Staged content of the file system behind, whose commit goes through the
// journal.
class JournaledStage : public StagedContent
{
public:
    using Commit = std::function<Status(StagedContent& inner)>;

    JournaledStage(std::unique_ptr<StagedContent> inner, Commit commit)
        : m_inner(std::move(inner)), m_commit(std::move(commit))
    {
    }
    Status write(std::span<const std::string_view> pieces) override
    {
        return m_inner->write(pieces);
    }
    Status copyFrom(const OpenedContent& from, std::int64_t offset, std::int64_t length) override
    {
        return m_inner->copyFrom(from, offset, length);
    }
    Status copyContentOf(const StagedContent& other) override
    {
        const auto* journaled = dynamic_cast<const JournaledStage*>(&other);
        return m_inner->copyContentOf(journaled != nullptr ? *journaled->m_inner : other);
    }
    Status commit() override { return m_commit(*m_inner); }
    bool overwritesInPlace() const override { return m_inner->overwritesInPlace(); }

private:
    std::unique_ptr<StagedContent> m_inner;
    Commit m_commit;
};

} // namespace

Status JournalingFileSystem::stageRewrite(const std::string& source, const std::string& target,
                                          std::unique_ptr<StagedContent>& staged)
{
    std::unique_ptr<StagedContent> behind;
    if (Status status = inner().stageRewrite(source, target, behind); !status)
        return status;
    staged = std::make_unique<JournaledStage>(std::move(behind), [this, source,
                                                                  target](StagedContent& content) {
        return journaledRewrite(
            source, target, [&content] { return content.commit(); }, content.overwritesInPlace());
    });
    return Status::ok();
}

Status JournalingFileSystem::stageCopy(const std::string& source, const std::string& target,
                                       std::unique_ptr<StagedContent>& staged)
{
    std::unique_ptr<StagedContent> behind;
    if (Status status = inner().stageCopy(source, target, behind); !status)
        return status;
    staged =
        std::make_unique<JournaledStage>(std::move(behind), [this, target](StagedContent& content) {
            return journaledCopy(target, [&content] { return content.commit(); });
        });
    return Status::ok();
}

Status JournalingFileSystem::copyFileNoReplace(const std::string& source, const std::string& target)
{
    if (!m_journal.ready())
        return kUnjournaled;
    return finish(inner().copyFileNoReplace(source, target),
                  entryFor(JournalEntry::Kind::Created, target));
}

Status JournalingFileSystem::moveNoReplace(const std::string& from, const std::string& to)
{
    if (!m_journal.ready())
        return kUnjournaled;
    return finish(inner().moveNoReplace(from, to), entryFor(JournalEntry::Kind::Rename, to, from));
}

Status JournalingFileSystem::removeFile(const std::string& path)
{
    JournalEntry entry = entryFor(JournalEntry::Kind::Replaced, path, path);
    const std::function<Status()> remove = [&] { return inner().removeFile(path); };
    if (Status kept = keepOld(path, entry); !kept)
        return unkept(kept, entry, remove);
    return finish(remove(), std::move(entry));
}

Status JournalingFileSystem::moveExamined(const std::string& from, const std::string& to,
                                          const FileState& examined)
{
    if (!m_journal.ready())
        return kUnjournaled;
    const Status moved = inner().moveExamined(from, to, examined);
    if (!moved)
        return moved;
    // One entry a thread serves all its renames: its strings keep their room.
    thread_local JournalEntry entry; // its kind is Rename
    assignAbsolutePathIn(entry.path, m_currentFolder, to);
    assignAbsolutePathIn(entry.original, m_currentFolder, from);
    // A move leaves the file as examined, unless it was not there then (it
    // has appeared since) or its file system stamps a renamed file's time:
    // what the move left is then examined after all.
    const bool asExamined = examined.exists && !renameMayStampTime(examined.device, entry.path);
    entry.after = asExamined ? examined : fileStateOf(entry.path);
    return journaled(entry);
}

Status JournalingFileSystem::createFolder(const std::string& path)
{
    if (!m_journal.ready())
        return kUnjournaled;
    const Status created = inner().createFolder(path);
    if (!created)
        return created;
    return journaled(entryFor(JournalEntry::Kind::Folder, path));
}

void JournalingFileSystem::anchorFolders(const std::vector<std::string>& folders)
{
    inner().anchorFolders(folders);
    if (folders.empty())
        return;
    std::vector<std::string> absolute;
    for (const std::string& folder : folders)
        absolute.push_back(absolutePathIn(m_currentFolder, folder));
    m_journal.noteAnchors(std::move(absolute));
}

// The journal's entry file is completed first, so that when the run wrote
// to the journal's file system too one flush serves both: a flush is the
// costliest step of a small run.
void JournalingFileSystem::syncWritten()
{
    m_journal.finish();
    const std::optional<std::uint64_t> device = m_journal.device();
    const bool flushedWithTheRun = device && inner().flushesDevice(*device);
    inner().syncWritten();
    if (!flushedWithTheRun)
        m_journal.sync();
    m_journal.flushed();
}

} // namespace quarvel
