#include "engine/names/ListedRename.h"

#include "engine/names/CaseOnlyRename.h"

#include <cerrno>

namespace quarvel {

namespace {

// Renames a file of a listing, examined (FileSystem::entryState) just
// before the move: refused when a folder has taken its place since the
// listing. A new name that differs in letter case alone, refused because
// the file system finds the file itself under it, is reached through a
// temporary name; a clash with another file stays a clash.
Status moveListedFile(FileSystem& fs, const std::string& source, const std::string& target)
{
    // The listing saw a file; a folder put in its place since then is not
    // this run's to rename. (A link is renamed whatever it points to.) The
    // state examined is the one the move leaves.
    const FileState examined = fs.entryState(source);
    if (examined.isFolder())
        return Status::error(EISDIR);
    const Status moved = fs.moveExamined(source, target, examined);
    if (moved.code() == EEXIST && isCaseOnlyRename(fs, source, target, examined))
        return renameThroughTemporaryName(fs, source, target, examined);
    return moved;
}

} // namespace

void decideNewName(const NameRule& rule, const std::string& name, RenamePaths& paths,
                   ListedRename& done, TemplateFile* file, const std::string* plannedName)
{
    using Outcome = ListedRename::Outcome;
    if (file != nullptr) {
        paths.set(name, name);
        file->path = paths.source;
    }
    done.status = Status::ok();
    done.newName = plannedName != nullptr ? *plannedName : rule.newName(name, &done.status, file);
    if (done.status.code() == Status::kNoTemplateValue) {
        done.outcome = Outcome::TemplateFailed;
        done.reason = file->missing;
        return;
    }
    if (!done.status) {
        done.outcome = Outcome::SearchFailed;
        return;
    }
    done.outcome = done.newName == name ? Outcome::Unchanged : Outcome::NewName;
}

void renameDecided(FileSystem& fs, const std::string& name, bool rename, RenamePaths& paths,
                   const std::function<bool()>& confirm, ListedRename& done)
{
    using Outcome = ListedRename::Outcome;
    paths.set(name, done.newName);
    if (done.outcome != Outcome::NewName || !rename)
        return;
    done.status = checkedName(done.newName);
    if (done.status && confirm && !confirm()) {
        done.outcome = Outcome::Refused;
        return;
    }
    done.outcome = Outcome::Renamed;
    if (done.status)
        done.status = moveListedFile(fs, paths.source, paths.target);
}

void renameListed(FileSystem& fs, const NameRule& rule, const std::string& name, bool rename,
                  RenamePaths& paths, const std::function<bool()>& confirm, ListedRename& done,
                  TemplateFile* file, const std::string* plannedName)
{
    decideNewName(rule, name, paths, done, file, plannedName);
    renameDecided(fs, name, rename, paths, confirm, done);
}

bool recordRename(RunContext& run, std::string source, std::string target, const ListedRename& done)
{
    using Outcome = ListedRename::Outcome;
    switch (done.outcome) {
    case Outcome::SearchFailed:
        // The name is neither renamed nor copied under a name half decided.
        run.record(OperationKind::SearchFile, std::move(source), {},
                   OperationStatus::failed(done.status));
        break;
    case Outcome::TemplateFailed:
        // The file keeps its name; the target shows the token left unfilled.
        run.record(OperationKind::Rename, std::move(source), std::move(target),
                   OperationStatus::failed(done.status.code(), done.reason));
        break;
    case Outcome::Refused:
        run.record(OperationKind::Rename, std::move(source), std::move(target),
                   OperationStatus::refused());
        break;
    case Outcome::Renamed:
        run.record(OperationKind::Rename, std::move(source), std::move(target),
                   done.status ? OperationStatus::done() : OperationStatus::failed(done.status));
        return done.status.isOk();
    case Outcome::Unchanged:
    case Outcome::NewName:
        break;
    }
    return false;
}

} // namespace quarvel
