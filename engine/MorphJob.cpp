#include "engine/MorphJob.h"

#include "engine/data/FileDataMode.h"
#include "engine/names/FileNameMode.h"
#include "engine/names/ParallelRenames.h"
#include "engine/run/CountAhead.h"
#include "engine/run/DirectoryWalk.h"
#include "engine/run/HeldAnchors.h"
#include "engine/run/RunContext.h"
#include "engine/run/SkipRules.h"
#include "platform/Path.h"

#include <optional>

namespace quarvel {

namespace {

// An entry the walk left alone gets its record when its folder starts. An
// excluded file gets none: a line for each would be noise, while a folder
// left out is worth one. The user's undo data folder is the program's own
// and gets none either.
void recordSkip(RunContext& run, const std::string& relative, const DirEntry& entry,
                SkipReason reason)
{
    const bool folder = entry.isDirectory();
    if ((reason == SkipReason::Excluded && !folder) || reason == SkipReason::UndoData)
        return;
    std::string path = run.options.selection.startFolder + relative + entry.name;
    if (folder)
        path += kSeparator;
    const OperationKind kind =
        reason == SkipReason::Excluded ? OperationKind::SkipExcluded : OperationKind::SkipVcs;
    run.recordAtFolder(relative, {kind, std::move(path), {}, 0, OperationStatus::done()});
}

WalkOptions walkOptionsFor(RunContext& run, const SkipRules& rules,
                           const std::vector<std::string>& foldersLeftOut)
{
    const RunOptions& options = run.options;
    WalkOptions walk;
    walk.startDir = options.selection.startFolder;
    walk.recurse = options.selection.recurse;
    walk.skipRules = &rules;
    walk.mask = options.selection.mask;
    walk.order = options.selection.order;
    walk.skipped = [&run](const std::string& relative, const DirEntry& entry, SkipReason reason) {
        recordSkip(run, relative, entry, reason);
    };
    walk.excludedRelative = foldersLeftOut;
    return walk;
}

// Walks the tree handing each folder to `mode` (an object whose work may
// still be under way after its MorphFolder), then lets it finish.
template <typename Mode>
int walkWith(RunContext& run, const WalkOptions& walk, Mode& mode)
{
    const ListedFolderStep step = [&mode](const std::string& relative,
                                          std::vector<DirEntry>* listing) {
        mode.morphFolder(relative, listing);
        return 0;
    };
    WalkDirectory(run.fs, walk, step, [&run] { return run.stopRequested(); });
    return mode.finish();
}

int walkTree(RunContext& run, const CheckedRun& checked)
{
    const RegexMatcher* regex = checked.expression.get();
    const SkipRules rules(run.options.selection);
    const WalkOptions walk = walkOptionsFor(run, rules, checked.foldersLeftOut);
    if (run.options.mode == RunMode::Data) {
        FileDataMode dataMode(run, regex);
        return walkWith(run, walk, dataMode);
    }
    if (ParallelRenames::suits(run)) {
        ParallelRenames renames(run, regex);
        return walkWith(run, walk, renames);
    }
    const ListedFolderStep step = [&run, regex](const std::string& relative,
                                                std::vector<DirEntry>* listing) {
        run.folderStarted(relative);
        return MorphFileNames(run, relative, listing, regex);
    };
    return WalkDirectory(run.fs, walk, step, [&run] { return run.stopRequested(); });
}

} // namespace

RunSummary runMorphJob(const CheckedRun& checked, FileSystem& fs, Confirmer& confirmer,
                       RunObserver& observer, const StopRequest& stop, ProgressBoard* board)
{
    const RunOptions& options = checked.options;
    const HeldAnchors anchors(fs, runFolders(options, fs));
    observer.runStarted(options);
    observer.progressed(0, 0);

    RunContext run(options, fs, confirmer, observer, stop);
    run.moreExpressions = checked.moreExpressions;
    run.setBoard(board);
    // Counted on the side while the run goes, when a display asks for it.
    std::optional<CountAhead> counting;
    if (board != nullptr && board->countAhead())
        counting.emplace(checked, *board);
    RunSummary summary;
    summary.filesMorphed = walkTree(run, checked);
    summary.filesProcessed = run.filesProcessed();
    summary.failures = run.failures();
    summary.interrupted = run.stopped();
    summary.cancelledAll = run.cancelledAll();
    fs.syncWritten();
    observer.runFinished(summary);
    return summary;
}

} // namespace quarvel
