#include "engine/data/FileDataMode.h"

#include "engine/ContentHash.h"
#include "engine/RunPlan.h"
#include "engine/data/BinarySniff.h"
#include "engine/data/StagedOutput.h"
#include "engine/data/WatchedSource.h"
#include "engine/match/PatternRegex.h"
#include "engine/names/CaseOnlyRename.h"
#include "engine/names/NameCase.h"
#include "engine/run/DirectoryWalk.h"
#include "engine/run/PlannedFile.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <vector>

namespace quarvel {

namespace {

// One selected file: where it is, where its results go, and what the first
// pass over its content staged.
struct SelectedFile
{
    const DirEntry& entry;
    const std::string& relative; // its folder, relative to the start folder
    std::string source;
    std::string inPlaceTarget;              // the source's folder, the output name
    std::string copyPath;                   // empty without copies
    std::string current;                    // where the file is now
    std::unique_ptr<StagedContent> inPlace; // the staged rewrite, if any
    std::unique_ptr<StagedContent> copy;    // the copy staged directly, if any
    bool stagedInPlace = false;             // the first change went to the rewrite
    bool renamedAfter = false; // rewritten under its old name, then renamed in case alone
    bool written = false;
    bool rewrite = false;              // rewritten in place (not only copied)
    std::optional<std::uint64_t> hash; // the content's, when it is taken
    std::optional<std::uint64_t> plannedHash;
};

SelectedFile selectedFile(const RunOptions& options, const DirEntry& entry,
                          const std::string& relative)
{
    const std::string outputName = styledNameParts(entry.name, options.nameCase);
    const std::string folder = options.selection.startFolder + relative;
    const auto& copyFolder = options.outputs.copyFolder;
    std::string source = folder + entry.name;
    return SelectedFile{entry,
                        relative,
                        source,
                        folder + outputName,
                        copyFolder ? *copyFolder + relative + outputName : std::string(),
                        source,
                        {},
                        {},
                        false,
                        false,
                        false,
                        options.outputs.inPlace,
                        std::nullopt,
                        std::nullopt};
}

StreamRules rulesFor(const RunOptions& options)
{
    // The replacements are made whatever "Replace pattern with" says; it
    // decides only whether text is put in front or behind.
    const bool around = !options.edit.replace;
    return {options.pattern.text, options.pattern.replacement, options.pattern.match,
            around && options.edit.prepend, around && options.edit.append};
}

// The work on one file: Prepare reads it and stages its new content,
// Commit puts the results in place. On a worker thread (`held` given)
// Prepare hands no record on but keeps them in `held` for the commit, and
// never creates the copy's folder: a file that needs it is left to the
// run's thread (deferred()).
class FileMorph
{
public:
    FileMorph(RunContext& run, const StreamRules& rules, ContentSearch& search, SelectedFile& file,
              std::vector<Operation>* held = nullptr)
        : m_run(run), m_rules(rules), m_search(search), m_file(file), m_held(held)
    {
    }

    // True when there are changes staged (`changes` of them).
    bool prepare(std::int64_t& changes);
    void Commit(std::int64_t changes);
    bool deferred() const { return m_deferred; }

private:
    void note(OperationKind kind, std::string source, std::string target, OperationStatus status);
    bool open(std::unique_ptr<OpenedContent>& opened);
    bool stream(const OpenedContent& opened, bool copyOnly, std::int64_t& changes);
    void noteUnread(const Status& status);
    Status stageFirst(bool copyOnly, std::unique_ptr<StagedContent>& staged);
    bool stageCopy(std::unique_ptr<StagedContent>& staged);
    void rewriteFailed(const Status& status);
    bool copyFolderReady();
    void commitInPlace(std::int64_t changes);
    bool renameInCase(std::int64_t changes);
    void commitCopy(std::int64_t changes);

    RunContext& m_run;
    const StreamRules& m_rules;
    ContentSearch& m_search;
    SelectedFile& m_file;
    std::vector<Operation>* m_held;
    bool m_deferred = false;
};

void FileMorph::note(OperationKind kind, std::string source, std::string target,
                     OperationStatus status)
{
    if (m_held == nullptr)
        m_run.record(kind, std::move(source), std::move(target), std::move(status));
    else
        m_held->push_back({kind, std::move(source), std::move(target), 0, std::move(status)});
}

bool FileMorph::prepare(std::int64_t& changes)
{
    std::unique_ptr<OpenedContent> opened;
    return open(opened) && stream(*opened, false, changes);
}

void FileMorph::Commit(std::int64_t changes)
{
    if (m_file.inPlace)
        commitInPlace(changes);
    if (!m_file.copyPath.empty())
        commitCopy(changes);
}

// False when there is nothing to read (what went wrong is recorded).
bool FileMorph::open(std::unique_ptr<OpenedContent>& opened)
{
    // FIFOs and devices are never opened: a FIFO blocks, a device can be
    // endless.
    if (m_file.entry.type == EntryType::Special) {
        note(OperationKind::SkipSpecial, m_file.source, {}, OperationStatus::done());
        return false;
    }
    // A selected link stands for the file it points to; anything else is
    // read only if it is still not a link when it is opened, and is skipped
    // as links are when it (or a folder on its way) turned into one.
    const bool followLink = m_file.entry.type == EntryType::Symlink;
    const Status status = m_run.fs.openContent(m_file.source, followLink, opened);
    if (status.code() == Status::kNotRegularFile)
        note(OperationKind::SkipSpecial, m_file.source, {}, OperationStatus::done());
    else if (status.code() == Status::kIsSymbolicLink || (!followLink && status.code() == ELOOP))
        note(OperationKind::SkipSymlink, m_file.source, {}, OperationStatus::done());
    else if (!status)
        note(OperationKind::ReadFile, m_file.source, {}, OperationStatus::failed(status));
    return status.isOk();
}

// Streams the content to where StageFirst puts it; true when there are
// changes staged. A rewrite in place that cannot be staged or written is a
// failure of its own, and the copy is then made by a second pass.
bool FileMorph::stream(const OpenedContent& opened, bool copyOnly, std::int64_t& changes)
{
    OpenedContentSource content(opened);
    BoardedSource source(content, m_run.board(), m_file.relative, m_file.entry.name);
    BinarySniffingSource sniffed(source);
    StagedOutput output(opened, [&](std::unique_ptr<StagedContent>& staged) {
        return stageFirst(copyOnly, staged);
    });
    // Binary content is refused at the first read, unless it is included.
    StreamSource& read = m_run.options.selection.includeBinary
                             ? static_cast<StreamSource&>(source)
                             : static_cast<StreamSource&>(sniffed);
    // An observer that looks at contents sees this stream's reads and
    // changes (such a run prepares every file on its own thread).
    ContentChanges* watcher =
        m_held == nullptr ? m_run.contentStreaming(m_file.source, source) : nullptr;
    // A plan being made or applied takes the content's hash as it is read.
    std::optional<ContentHash> hash;
    if (m_run.options.stampSources || m_run.options.plan)
        watcher = &hash.emplace(watcher);
    std::optional<WatchedSource> watched;
    if (watcher != nullptr)
        watched.emplace(read, *watcher);
    const StreamOutcome outcome = m_search.run(watched ? *watched : read, m_rules, output, watcher);
    changes = outcome.changes;
    if (hash)
        m_file.hash = hash->value();
    if (outcome.status) {
        (m_file.stagedInPlace ? m_file.inPlace : m_file.copy) = std::move(output.staged());
        return changes > 0;
    }
    if (!outcome.outputFailed) {
        noteUnread(outcome.status);
        return false;
    }
    if (outcome.status.code() == StagedOutput::kDeclined)
        return false;
    const bool wasInPlace = m_file.stagedInPlace;
    m_file.stagedInPlace = false;
    note(wasInPlace ? OperationKind::RewriteInPlace : OperationKind::WriteCopy, m_file.source,
         wasInPlace ? m_file.inPlaceTarget : m_file.copyPath,
         OperationStatus::failed(outcome.status));
    return wasInPlace && !m_file.copyPath.empty() && stream(opened, true, changes);
}

// The stream ended without the content: a binary file left alone, or why
// reading or searching failed.
void FileMorph::noteUnread(const Status& status)
{
    if (status.code() == BinarySniffingSource::kBinaryContent)
        note(OperationKind::SkipBinary, m_file.source, {}, OperationStatus::done());
    else
        note(isSearchFailure(status) ? OperationKind::SearchFile : OperationKind::ReadFile,
             m_file.source, {}, OperationStatus::failed(status));
}

// At the first change: a rewrite in place where one is asked for, else the
// copy straight away. Nothing staged (and an ok status) ends the stream.
Status FileMorph::stageFirst(bool copyOnly, std::unique_ptr<StagedContent>& staged)
{
    if (!copyOnly && m_file.rewrite) {
        // A new name in another letter case alone that already names the
        // file (a file system that ignores case) cannot take the new
        // content beside the old: the file is rewritten under its old name
        // and renamed afterwards.
        m_file.renamedAfter = namesItselfInOtherCase(m_run.fs, m_file.source, m_file.inPlaceTarget);
        const std::string& placeAt = m_file.renamedAfter ? m_file.source : m_file.inPlaceTarget;
        // Rewriting would put a regular file in the link's place.
        const Status status = m_file.entry.type == EntryType::Symlink
                                  ? Status::error(Status::kIsSymbolicLink)
                                  : m_run.fs.stageRewrite(m_file.source, placeAt, staged);
        if (status) {
            m_file.stagedInPlace = true;
            return Status::ok();
        }
        rewriteFailed(status);
    }
    if (m_file.copyPath.empty() || !stageCopy(staged))
        staged.reset();
    return Status::ok();
}

// A link (the source itself, or a folder on its way that turned into one
// since the listing) is skipped; any other failure is recorded.
void FileMorph::rewriteFailed(const Status& status)
{
    if (status.code() == Status::kIsSymbolicLink)
        note(OperationKind::SkipSymlink, m_file.source, {}, OperationStatus::done());
    else
        note(OperationKind::RewriteInPlace, m_file.source, m_file.inPlaceTarget,
             OperationStatus::failed(status));
}

// The copy's output folder is there, or was made now; on a worker thread a
// missing one defers the file to the run's thread, where the folder's
// creation is asked about and recorded in walk order.
bool FileMorph::copyFolderReady()
{
    const std::string& copyFolder = *m_run.options.outputs.copyFolder;
    if (m_held == nullptr)
        return m_run.EnsureFolder(copyFolder, m_file.relative);
    m_deferred = !m_run.fs.folderExists(copyFolder + m_file.relative);
    return !m_deferred;
}

// The copy's output folder and its staged content; false when either could
// not be had (recorded) or was refused.
bool FileMorph::stageCopy(std::unique_ptr<StagedContent>& staged)
{
    if (!copyFolderReady()) {
        m_file.copyPath.clear();
        return false;
    }
    const Status status = m_run.fs.stageCopy(m_file.current, m_file.copyPath, staged);
    if (!status) {
        note(OperationKind::WriteCopy, m_file.current, m_file.copyPath,
             OperationStatus::failed(status));
        m_file.copyPath.clear();
        return false;
    }
    return true;
}

void FileMorph::commitInPlace(std::int64_t changes)
{
    const std::string& target = m_file.inPlaceTarget;
    if (!m_run.confirm({"Morph file", target, std::nullopt})) {
        m_run.record(OperationKind::RewriteInPlace, m_file.source, target,
                     OperationStatus::refused());
        return;
    }
    if (const Status status = m_file.inPlace->commit(); !status) {
        rewriteFailed(status);
        return;
    }
    m_file.written = true;
    if (m_file.renamedAfter && !renameInCase(changes))
        return;
    m_run.record(OperationKind::RewriteInPlace, m_file.source, target, OperationStatus::done(),
                 changes);
    // Where the file now is: the copy takes its permission bits from there.
    m_file.current = target;
}

// The rewritten file takes its new name through a temporary one, each move
// journaled. False when it could not: the rewrite under the old name and the
// failed rename are recorded apart.
bool FileMorph::renameInCase(std::int64_t changes)
{
    const std::string& source = m_file.source;
    const Status renamed = renameThroughTemporaryName(m_run.fs, source, m_file.inPlaceTarget,
                                                      m_run.fs.entryState(source));
    if (renamed)
        return true;
    m_run.record(OperationKind::RewriteInPlace, source, source, OperationStatus::done(), changes);
    m_run.record(OperationKind::Rename, source, m_file.inPlaceTarget,
                 OperationStatus::failed(renamed));
    return false;
}

// The copy: staged at the first change when nothing was rewritten in place,
// otherwise made now from the completed content of the rewrite.
void FileMorph::commitCopy(std::int64_t changes)
{
    if (!m_file.copy) {
        if (!stageCopy(m_file.copy))
            return;
        if (const Status status = m_file.copy->copyContentOf(*m_file.inPlace); !status) {
            m_run.record(OperationKind::WriteCopy, m_file.current, m_file.copyPath,
                         OperationStatus::failed(status));
            return;
        }
    }
    if (!m_run.confirm({"Create file", m_file.copyPath, std::nullopt})) {
        m_run.record(OperationKind::WriteCopy, m_file.current, m_file.copyPath,
                     OperationStatus::refused());
        return;
    }
    const Status status = m_file.copy->commit();
    m_run.record(OperationKind::WriteCopy, m_file.current, m_file.copyPath,
                 status ? OperationStatus::done() : OperationStatus::failed(status),
                 status ? changes : 0);
    m_file.written = m_file.written || status.isOk();
}

// What the run's plan keeps of one file (see plannedFile): false when it
// keeps nothing. Otherwise the file's outputs are the plan's.
bool applyPlan(RunContext& run, SelectedFile& file)
{
    const std::optional<PlannedFile> planned =
        plannedFile(run, OperationKind::RewriteInPlace, OperationKind::WriteCopy, file.source,
                    file.inPlaceTarget);
    if (!planned)
        return false;
    file.rewrite = planned->own != nullptr;
    if (file.rewrite)
        file.inPlaceTarget = planned->own->target;
    file.copyPath = planned->copy != nullptr ? planned->copy->target : std::string();
    file.plannedHash = planned->stamp().hash;
    return true;
}

// The content read is the one the plan saw; otherwise what was staged goes
// and each planned operation fails.
bool hashAsPlanned(RunContext& run, SelectedFile& file)
{
    if (!file.plannedHash || file.hash == file.plannedHash)
        return true;
    if (file.rewrite)
        run.record(OperationKind::RewriteInPlace, file.source, file.inPlaceTarget,
                   changedSincePlan());
    if (!file.copyPath.empty())
        run.record(OperationKind::WriteCopy, file.source, file.copyPath, changedSincePlan());
    file.inPlace.reset();
    file.copy.reset();
    return false;
}

// Files whose content may depend on what earlier files' commits did are
// read on the run's thread, in walk order: a link may point at one of
// them. Special files need no reading at all.
bool preparedOnWorker(const DirEntry& entry)
{
    return entry.type == EntryType::Regular;
}

// Files are handed to the workers a few at a time, in walk order: a batch
// costs one hand-over, one wake-up and one commit step where each file cost
// one, which is most of the work a small file takes besides its reading.
constexpr std::size_t kFilesPerBatch = 8;
// Batches in flight per worker: enough to keep the workers busy while the
// run's thread commits, little enough to bound open files and memory (as
// many files as 16 single files a worker).
constexpr std::size_t kBatchesPerWorker = 2;

} // namespace

// One file on its way through the pipeline: prepared on a worker (or not
// at all, then on the run's thread at its commit).
struct FileDataMode::FileTask
{
    DirEntry entry;
    std::string relative;
    std::optional<SelectedFile> file;
    std::vector<Operation> held; // the records of the preparation
    std::int64_t changes = 0;
    bool ready = false;    // changes are staged
    bool prepared = false; // the preparation is done and stands
};

FileDataMode::FileDataMode(RunContext& run, const RegexMatcher* regex)
    : m_run(run), m_rules(rulesFor(run.options)),
      m_byRegex(searchesByRegex(run.options.pattern, run.options.mode)), m_regex(regex),
      m_search(m_byRegex, regex, run.options.pattern, run.moreExpressions)
{
    const int threads = run.options.threads;
    if (threads <= 1 || run.options.interactive || !run.fs.concurrentStaging() ||
        run.watchesContents() || run.options.plan || run.options.stampSources)
        return;
    // The run's own thread is one of them: it prepares files too while it
    // waits for the oldest (one thread fewer to share the cores with).
    // One search per worker, and one for the run's thread when it helps.
    for (int worker = 0; worker < threads; ++worker)
        m_workerSearches.push_back(std::make_unique<ContentSearch>(
            m_byRegex, m_regex, run.options.pattern, run.moreExpressions));
    m_pipeline = std::make_unique<OrderedPipeline>(threads - 1, kBatchesPerWorker * threads,
                                                   [&run] { return run.stopRequested(); });
}

FileDataMode::~FileDataMode() = default;

void FileDataMode::inOrder(OrderedPipeline::Commit step)
{
    if (!m_pipeline) {
        step();
        return;
    }
    handOver();
    m_pipeline->add({}, std::move(step));
}

void FileDataMode::morphFolder(const std::string& relativePath, std::vector<DirEntry>* listing)
{
    inOrder([this, relativePath] {
        m_run.folderStarted(relativePath);
        m_run.StepProgress();
    });
    std::vector<DirEntry> entries;
    if (!selectedEntries(m_run.fs, m_run.options.selection, relativePath, listing, entries))
        return;
    for (DirEntry& entry : entries) {
        if (m_run.stopRequested())
            break;
        if (entry.isDirectory() && !m_pipeline) {
            m_run.StepProgress();
            continue;
        }
        auto task = std::make_shared<FileTask>();
        task->entry = std::move(entry);
        task->relative = relativePath;
        submit(std::move(task));
    }
}

void FileDataMode::submit(std::shared_ptr<FileTask> task)
{
    if (!m_pipeline) {
        commitTask(*task);
        return;
    }
    m_batch.push_back(std::move(task));
    if (m_batch.size() >= kFilesPerBatch)
        handOver();
}

// The files gathered so far become one item of the pipeline: prepared one
// after the other on a worker (the rest left alone once the run stops),
// committed one after the other on the run's thread.
void FileDataMode::handOver()
{
    if (m_batch.empty())
        return;
    auto batch = std::make_shared<Batch>(std::move(m_batch));
    m_batch.clear();
    OrderedPipeline::Work work;
    if (std::any_of(batch->begin(), batch->end(),
                    [](const auto& task) { return preparedOnWorker(task->entry); })) {
        work = [this, batch](int worker) {
            for (const std::shared_ptr<FileTask>& task : *batch) {
                if (m_run.stopRequested())
                    return;
                if (preparedOnWorker(task->entry))
                    prepareTask(*task, *m_workerSearches[worker]);
            }
        };
    }
    m_pipeline->add(std::move(work), [this, batch] { commitBatch(*batch); });
}

void FileDataMode::prepareTask(FileTask& task, ContentSearch& search)
{
    task.file.emplace(selectedFile(m_run.options, task.entry, task.relative));
    FileMorph morph(m_run, m_rules, search, *task.file, &task.held);
    task.ready = morph.prepare(task.changes);
    task.prepared = !morph.deferred();
}

// As a single file's commit would be: a stop before any of them leaves it
// and the rest uncommitted.
void FileDataMode::commitBatch(Batch& batch)
{
    for (std::size_t at = 0; at < batch.size(); ++at) {
        if (at > 0 && m_run.stopRequested())
            return;
        if (batch[at]->entry.isDirectory())
            m_run.StepProgress();
        else
            commitTask(*batch[at]);
    }
}

void FileDataMode::commitTask(FileTask& task)
{
    m_run.StepProgress();
    m_run.countFile(task.relative, task.entry.name);
    if (task.prepared) {
        for (Operation& operation : task.held)
            m_run.record(std::move(operation));
    } else {
        // Not prepared, or prepared up to a point that needs this thread:
        // what it staged goes, and the file is done again from the start.
        task.file.reset();
        task.file.emplace(selectedFile(m_run.options, task.entry, task.relative));
        if (m_run.options.plan && !applyPlan(m_run, *task.file))
            return;
        FileMorph morph(m_run, m_rules, m_search, *task.file);
        task.ready = morph.prepare(task.changes) &&
                     (!m_run.options.plan || hashAsPlanned(m_run, *task.file));
    }
    if (m_run.options.stampSources) {
        SourceStamp stamp = stampOf(m_run.fs.entryState(task.file->source));
        stamp.hash = task.file->hash;
        m_run.stampNext(stamp);
    }
    if (task.ready)
        FileMorph(m_run, m_rules, m_search, *task.file).Commit(task.changes);
    m_run.stampNext(std::nullopt);
    if (task.file->written)
        ++m_written;
}

int FileDataMode::finish()
{
    if (m_pipeline) {
        handOver();
        m_pipeline->drain();
    }
    return m_written;
}

} // namespace quarvel
