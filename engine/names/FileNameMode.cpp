#include "engine/names/FileNameMode.h"

#include "engine/names/DecidedNames.h"
#include "engine/names/ListedRename.h"
#include "engine/run/DirectoryWalk.h"
#include "engine/run/NaturalOrder.h"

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

// Renames and/or copies one selected file, its new name decided in `done`;
// true when either was carried out.
bool morphDecided(RunContext& run, const NameRule& rule, const std::string& relative,
                  const DirEntry& entry, RenamePaths& paths, ListedRename& done)
{
    renameDecided(
        run.fs, entry.name, run.options.outputs.inPlace, paths,
        [&run, &paths] {
            return run.confirm({"Morph file", paths.source, paths.target});
        },
        done);
    const bool renamed = recordRename(run, paths.source, paths.target, done);
    // The lower-case path does nothing for a name it leaves as it is; the
    // replacement path still copies it.
    if (done.outcome == ListedRename::Outcome::SearchFailed ||
        done.outcome == ListedRename::Outcome::TemplateFailed ||
        (done.outcome == ListedRename::Outcome::Unchanged && !rule.replacing()) ||
        !run.options.outputs.copyFolder)
        return renamed;
    // The copy step reads the file under the name it has now.
    NamedFile file{relative, entry, std::move(done.newName), renamed ? paths.target : paths.source,
                   renamed};
    copyStep(run, file);
    return file.changed;
}

// With a name template: every file in the run's order, each new name
// decided just before its rename (the template counts the files and may
// read them).
int morphEveryFile(RunContext& run, const NameRule& rule, const std::string& relativePath,
                   const std::vector<DirEntry>& entries, RenamePaths& paths)
{
    const std::string parent = folderName(paths.source);
    TemplateFile file{&run.fs, {}, parent, 0, 0, {}};
    int changed = 0;
    for (const DirEntry& entry : entries) {
        if (run.stopRequested())
            break;
        run.StepProgress();
        if (entry.isDirectory())
            continue;
        file.inRun = run.filesProcessed();
        run.countFile();
        ListedRename done;
        decideNewName(rule, entry.name, paths, done, &file);
        if (morphDecided(run, rule, relativePath, entry, paths, done))
            ++changed;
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
    for (std::size_t i = 0; i < folder.otherEntries; ++i) {
        run.StepProgress();
        if (i < folder.otherFiles)
            run.countFile();
    }
    int changed = 0;
    for (DecidedFile& decided : folder.files) {
        if (run.stopRequested())
            break;
        run.StepProgress();
        run.countFile();
        if (morphDecided(run, rule, relativePath, decided.entry, paths, decided.done))
            ++changed;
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
    if (!rule.templated())
        return morphDecidedFiles(run, rule, relativePath, entries, paths);
    sortEntries(entries, selection.order);
    return morphEveryFile(run, rule, relativePath, entries, paths);
}

} // namespace quarvel
