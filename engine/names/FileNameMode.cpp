#include "engine/names/FileNameMode.h"

#include "engine/RunPlan.h"
#include "engine/names/DecidedNames.h"
#include "engine/names/ListedRename.h"
#include "engine/run/DirectoryWalk.h"
#include "engine/run/NaturalOrder.h"
#include "engine/run/PlannedFile.h"

#include <vector>

namespace quarvel {

namespace {

// One selected file on its way through the copy step, under the path the
// rename step left it at.
struct NamedFile
{
    const std::string& relative; // relative folder path
    const DirEntry& entry;
    std::string newName;
    std::string source; // where the file is now: its new path once renamed
    bool changed = false;
};

void copyStep(RunContext& run, NamedFile& file)
{
    // A FIFO or a device is never opened: reading it may block for ever or
    // never end. Only its name could be changed.
    if (file.entry.type == EntryType::Special) {
        run.record(OperationKind::SkipSpecial, file.source);
        return;
    }
    const std::string& copyFolder = *run.options.outputs.copyFolder;
    const std::string copyPath = copyFolder + file.relative + file.newName;
    Status copied = checkedName(file.newName);
    if (copied) {
        if (!run.EnsureFolder(copyFolder, file.relative))
            return;
        if (!run.confirm({"Create file", copyPath, std::nullopt})) {
            run.record(OperationKind::Copy, file.source, copyPath, OperationStatus::refused());
            return;
        }
        copied = run.fs.copyFileNoReplace(file.source, copyPath);
    }
    if (copied.code() == Status::kNotRegularFile) {
        // Swapped for a FIFO or a device since the listing: skipped, as if
        // it had been listed as one.
        run.record(OperationKind::SkipSpecial, file.source);
        return;
    }
    if (!copied) {
        run.record(OperationKind::Copy, file.source, copyPath, OperationStatus::failed(copied));
        return;
    }
    run.record(OperationKind::Copy, file.source, copyPath);
    file.changed = true;
}

// The name a planned target gives below `folder`; a target elsewhere stays
// whole, and is refused as a name.
std::string plannedName(const std::string& folder, const std::string& target)
{
    return target.starts_with(folder) ? target.substr(folder.size()) : target;
}

// What the run's plan keeps of one file (see plannedFile).
std::optional<PlannedFile> planFor(RunContext& run, const NameRule& rule,
                                   const std::string& relative, const DirEntry& entry)
{
    const std::string folder = run.options.selection.startFolder + relative;
    return plannedFile(run, OperationKind::Rename, OperationKind::Copy, folder + entry.name,
                       folder + rule.newName(entry.name));
}

// Renames and/or copies one selected file, its new name decided in `done`;
// true when either was carried out. With `planned`, only the plan's
// operations, to the plan's targets.
bool morphDecided(RunContext& run, const NameRule& rule, const std::string& relative,
                  const DirEntry& entry, RenamePaths& paths, ListedRename& done,
                  const PlannedFile* planned = nullptr)
{
    renameDecided(
        run.fs, entry.name,
        planned != nullptr ? planned->own != nullptr : run.options.outputs.inPlace, paths,
        [&run, &paths] {
            return run.confirm({"Morph file", paths.source, paths.target});
        },
        done);
    const bool renamed = recordRename(run, paths.source, paths.target, done);
    // The lower-case path does nothing for a name it leaves as it is; the
    // replacement path still copies it.
    if (done.outcome == ListedRename::Outcome::SearchFailed ||
        done.outcome == ListedRename::Outcome::TemplateFailed || !run.options.outputs.copyFolder)
        return renamed;
    if (planned != nullptr ? planned->copy == nullptr
                           : done.outcome == ListedRename::Outcome::Unchanged && !rule.replacing())
        return renamed;
    std::string copyName =
        planned != nullptr
            ? plannedName(*run.options.outputs.copyFolder + relative, planned->copy->target)
            : std::move(done.newName);
    // The copy step reads the file under the name it has now.
    NamedFile file{relative, entry, std::move(copyName), renamed ? paths.target : paths.source,
                   renamed};
    copyStep(run, file);
    return file.changed;
}

// The source's stamp for the record of the operation that follows, when
// the run's records carry them (a plan being made).
void stampSource(RunContext& run, const std::string& relative, const DirEntry& entry)
{
    if (run.options.stampSources)
        run.stampNext(
            stampOf(run.fs.entryState(run.options.selection.startFolder + relative + entry.name)));
}

// With a name template or a plan: every file in the run's order, each new
// name decided just before its rename (the template counts the files and
// may read them; a plan names the operations and their targets).
int morphEveryFile(RunContext& run, const NameRule& rule, const std::string& relativePath,
                   const std::vector<DirEntry>& entries, RenamePaths& paths)
{
    // The folder's name is the template's {parent}: asked only for one (a
    // plan runs without, and getcwd a folder would be spent for nothing).
    const std::string parent = rule.templated() ? folderName(paths.source) : std::string();
    TemplateFile file{&run.fs, {}, parent, 0, 0, {}};
    int changed = 0;
    for (const DirEntry& entry : entries) {
        if (run.stopRequested())
            break;
        run.StepProgress();
        if (entry.isDirectory())
            continue;
        file.inRun = run.filesProcessed();
        run.countFile(relativePath, entry.name);
        std::optional<PlannedFile> planned;
        if (run.options.plan && !(planned = planFor(run, rule, relativePath, entry)))
            continue;
        const std::string renameTo =
            planned && planned->own != nullptr
                ? plannedName(run.options.selection.startFolder + relativePath,
                              planned->own->target)
                : std::string();
        stampSource(run, relativePath, entry);
        ListedRename done;
        decideNewName(rule, entry.name, paths, done, rule.templated() ? &file : nullptr,
                      renameTo.empty() ? nullptr : &renameTo);
        if (morphDecided(run, rule, relativePath, entry, paths, done,
                         planned ? &*planned : nullptr))
            ++changed;
        run.stampNext(std::nullopt);
        ++file.inFolder;
    }
    return changed;
}

// Without one: only the files that lead to something, in the run's order;
// the others are passed over first (counted, no record).
int morphDecidedFiles(RunContext& run, const NameRule& rule, const std::string& relativePath,
                      std::vector<DirEntry>& entries, RenamePaths& paths)
{
    const bool copiesUnchanged = rule.replacing() && run.options.outputs.copyFolder.has_value();
    DecidedFolder folder =
        decideFolder(rule, entries, paths, copiesUnchanged, run.options.selection.order);
    for (std::size_t i = 0; i < folder.otherEntries; ++i)
        run.StepProgress();
    run.countPassedOver(relativePath, folder.otherFiles, folder.lastOther);
    int changed = 0;
    for (DecidedFile& decided : folder.files) {
        if (run.stopRequested())
            break;
        run.StepProgress();
        run.countFile(relativePath, decided.entry.name);
        stampSource(run, relativePath, decided.entry);
        if (morphDecided(run, rule, relativePath, decided.entry, paths, decided.done))
            ++changed;
        run.stampNext(std::nullopt);
    }
    return changed;
}

} // namespace

int MorphFileNames(RunContext& run, const std::string& relativePath, std::vector<DirEntry>* listing,
                   const RegexMatcher* regex)
{
    run.StepProgress();
    std::vector<DirEntry> entries;
    const FileSelection& selection = run.options.selection;
    if (!listedSelection(run.fs, selection, relativePath, listing, entries))
        return 0;
    const NameRule rule(run.options, regex, run.moreExpressions);
    RenamePaths paths(selection.startFolder + relativePath);
    if (!rule.templated() && !run.options.plan)
        return morphDecidedFiles(run, rule, relativePath, entries, paths);
    sortEntries(entries, selection.order);
    return morphEveryFile(run, rule, relativePath, entries, paths);
}

} // namespace quarvel
