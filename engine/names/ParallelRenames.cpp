#include "engine/names/ParallelRenames.h"

#include "engine/names/DecidedNames.h"
#include "engine/names/ListedRename.h"
#include "engine/run/DirectoryWalk.h"
#include "engine/run/NaturalOrder.h"

#include <algorithm>

namespace quarvel {

namespace {

// A folder's files are renamed in pieces of this many entries, each
// recorded once it is done: the renames stay close behind the records
// (a stalled log stalls them), and a stop ends them soon.
constexpr std::size_t kPieceEntries = 64;
// Pieces under way per thread: enough for the workers to be busy in several
// folders at once, few enough that the folders being renamed are mostly
// among the walk's listings kept open (ListedFolders).
constexpr std::size_t kPiecesPerThread = 8;

} // namespace

// A folder's files on their way through the pieces.
struct ParallelRenames::FolderListing
{
    std::string relative;
    std::string folder; // the start folder joined with `relative`
    // In the run's order: every entry, its new name decided by the pieces,
    // or (`decided`) only the files that lead to a record, their new names
    // decided already. Each piece handles its own part.
    std::vector<DecidedFile> files;
    bool decided = false;
    // With a name template: the folder's name, and the run's files before it.
    std::string parent;
    std::int64_t runBase = 0;
};

struct ParallelRenames::Piece
{
    std::shared_ptr<FolderListing> listing;
    std::size_t begin = 0; // files [begin, end) of the listing
    std::size_t end = 0;
    std::int64_t filesBefore = 0; // the folder's files before `begin`
    std::size_t handled = 0;      // the entries handled: all of them unless the run stopped
};

bool ParallelRenames::suits(RunContext& run)
{
    const RunOptions& options = run.options;
    return options.threads > 1 && !options.interactive && options.outputs.inPlace &&
           !options.outputs.copyFolder && run.fs.concurrentStaging() && !options.plan &&
           !options.stampSources;
}

ParallelRenames::ParallelRenames(RunContext& run, const RegexMatcher* regex) : m_run(run)
{
    const int threads = run.options.threads;
    for (int worker = 0; worker < threads; ++worker)
        m_rules.push_back(std::make_unique<NameRule>(run.options, regex, run.moreExpressions));
    // The run's own thread is one of them: it renames too while it waits.
    m_pipeline = std::make_unique<OrderedPipeline>(
        threads - 1, kPiecesPerThread * static_cast<std::size_t>(threads),
        [this] { return stopRequested(); }, OrderedPipeline::OnStop::CommitStarted);
}

ParallelRenames::~ParallelRenames() = default;

bool ParallelRenames::stopRequested()
{
    if (!m_run.stopRequested())
        return false;
    m_stopping.store(true, std::memory_order_relaxed);
    return true;
}

// The folder is listed here, on the run's thread, so that its pieces are
// known; the pieces of one folder are renamed one after the other. In
// natural order without a name template, the new names are decided here
// first, and only the files given a new name or whose search failed are
// put in order and handed on: the others are counted as the folder starts.
void ParallelRenames::morphFolder(const std::string& relativePath, std::vector<DirEntry>* listing)
{
    auto listed = std::make_shared<FolderListing>();
    listed->relative = relativePath;
    listed->folder = m_run.options.selection.startFolder + relativePath;
    std::vector<DirEntry> entries;
    const bool ok = static_cast<bool>(
        listedSelection(m_run.fs, m_run.options.selection, relativePath, listing, entries));
    OrderedPipeline::Commit started = [this, listed] {
        m_run.folderStarted(listed->relative);
        m_run.StepProgress();
    };
    const EntryOrder order = m_run.options.selection.order;
    const bool templated = m_rules.front()->templated();
    if (!ok || entries.empty()) {
        m_pipeline->add({}, started);
    } else if (templated || order != EntryOrder::Natural) {
        sortEntries(entries, order);
        if (templated) {
            listed->parent = folderName(listed->folder);
            listed->runBase = m_filesListed;
        }
        listed->files.reserve(entries.size());
        for (DirEntry& entry : entries)
            listed->files.push_back({std::move(entry), {}});
        addPieces(listed, std::move(started));
    } else {
        RenamePaths paths(listed->folder);
        DecidedFolder decided = decideFolder(*m_rules.back(), entries, paths, false, order);
        listed->files = std::move(decided.files);
        listed->decided = true;
        started = [this, started, relative = listed->relative, others = decided.otherEntries,
                   files = decided.otherFiles, last = std::move(decided.lastOther)] {
            started();
            for (std::size_t i = 0; i < others; ++i)
                m_run.StepProgress();
            m_run.countPassedOver(relative, files, last);
        };
        addPieces(listed, std::move(started));
    }
}

// Hands the folder's pieces on, its start committed with the first one (or
// alone when there are none).
void ParallelRenames::addPieces(const std::shared_ptr<FolderListing>& listing,
                                OrderedPipeline::Commit started)
{
    const std::vector<DecidedFile>& files = listing->files;
    if (files.empty()) {
        m_pipeline->add({}, std::move(started));
        return;
    }
    std::int64_t filesBefore = 0;
    for (std::size_t begin = 0; begin < files.size(); begin += kPieceEntries) {
        auto piece = std::make_shared<Piece>();
        piece->listing = listing;
        piece->begin = begin;
        piece->end = std::min(files.size(), begin + kPieceEntries);
        piece->filesBefore = filesBefore;
        for (std::size_t at = begin; at < piece->end; ++at)
            filesBefore += files[at].entry.isDirectory() ? 0 : 1;
        OrderedPipeline::Commit commit = [this, piece] { Commit(*piece); };
        if (begin == 0)
            commit = [this, piece, started] {
                started();
                Commit(*piece);
            };
        m_pipeline->add([this, piece](int worker) { rename(*piece, worker); }, std::move(commit),
                        begin != 0);
    }
    m_filesListed += filesBefore;
}

void ParallelRenames::rename(Piece& piece, int worker)
{
    FolderListing& listing = *piece.listing;
    const NameRule& rule = *m_rules[static_cast<std::size_t>(worker)];
    RenamePaths paths(listing.folder);
    TemplateFile file{&m_run.fs, {}, listing.parent, piece.filesBefore, 0, {}};
    for (std::size_t i = piece.begin; i < piece.end; ++i) {
        if (m_stopping.load(std::memory_order_relaxed))
            break;
        const DirEntry& entry = listing.files[i].entry;
        ListedRename& done = listing.files[i].done;
        ++piece.handled;
        if (listing.decided) {
            // The names were decided long before and are read in another
            // order than they were made in: the next ones are fetched
            // while this file is renamed.
            if (i + 1 < piece.end) {
                __builtin_prefetch(listing.files[i + 1].entry.name.data());
                __builtin_prefetch(listing.files[i + 1].done.newName.data());
            }
            renameDecided(m_run.fs, entry.name, true, paths, {}, done);
            continue;
        }
        if (entry.isDirectory())
            continue;
        file.inRun = listing.runBase + file.inFolder;
        renameListed(m_run.fs, rule, entry.name, true, paths, {}, done,
                     rule.templated() ? &file : nullptr);
        ++file.inFolder;
    }
}

// The records a serial run makes for the entries handled, in their order.
void ParallelRenames::Commit(const Piece& piece)
{
    const FolderListing& listing = *piece.listing;
    for (std::size_t i = piece.begin; i < piece.begin + piece.handled; ++i) {
        m_run.StepProgress();
        const DirEntry& entry = listing.files[i].entry;
        if (entry.isDirectory())
            continue;
        m_run.countFile(listing.relative, entry.name);
        const ListedRename& done = listing.files[i].done;
        if (done.outcome != ListedRename::Outcome::Unchanged &&
            recordRename(m_run, listing.folder + entry.name, listing.folder + done.newName, done))
            ++m_renamed;
    }
}

int ParallelRenames::finish()
{
    m_pipeline->drain();
    return m_renamed;
}

} // namespace quarvel
