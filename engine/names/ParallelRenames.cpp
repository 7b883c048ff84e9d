#include "engine/names/ParallelRenames.h"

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

struct ParallelRenames::FolderListing
{
    std::string relative;
    std::string folder; // the start folder joined with `relative`
    std::vector<DirEntry> entries;
    // With a name template: the folder's name, and each entry's place among
    // the folder's files and the run's.
    std::string parent;
    std::vector<std::int64_t> inFolder;
    std::int64_t runBase = 0;
};

struct ParallelRenames::Piece
{
    std::shared_ptr<const FolderListing> listing;
    std::vector<std::uint32_t> entries; // places in the listing, in the run's order
    // entries[i]'s outcome at i: its new name decided already (`decided`),
    // or decided by rename().
    std::vector<ListedRename> outcomes;
    bool decided = false;
    std::size_t handled = 0; // the entries handled: all of them unless the run stopped
};

bool ParallelRenames::suits(RunContext& run)
{
    const RunOptions& options = run.options;
    return options.threads > 1 && !options.interactive && options.outputs.inPlace &&
           !options.outputs.copyFolder && run.fs.concurrentStaging();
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
    const bool ok = static_cast<bool>(
        listedSelection(m_run.fs, m_run.options.selection, relativePath, listing, listed->entries));
    OrderedPipeline::Commit started = [this, listed] {
        m_run.folderStarted(listed->relative);
        m_run.StepProgress();
    };
    if (!ok || listed->entries.empty()) {
        m_pipeline->add({}, started);
        return;
    }
    const EntryOrder order = m_run.options.selection.order;
    if (m_rules.front()->templated() || order != EntryOrder::Natural) {
        sortEntries(listed->entries, order);
        if (m_rules.front()->templated())
            numberFiles(*listed);
        addPieces(listed, everyEntry(listed->entries.size()), std::move(started));
        return;
    }
    RenamePaths paths(listed->folder);
    DecidedFolder decided = decideFolder(*m_rules.back(), listed->entries, paths, false, order);
    started = [this, started, others = decided.otherEntries, files = decided.otherFiles] {
        started();
        for (std::size_t i = 0; i < others; ++i) {
            m_run.StepProgress();
            if (i < files)
                m_run.countFile();
        }
    };
    addPieces(listed, decidedPieces(decided.files), std::move(started));
}

std::vector<std::shared_ptr<ParallelRenames::Piece>>
ParallelRenames::everyEntry(std::size_t entries)
{
    std::vector<std::shared_ptr<Piece>> pieces;
    for (std::size_t begin = 0; begin < entries; begin += kPieceEntries) {
        auto piece = std::make_shared<Piece>();
        for (std::size_t at = begin; at < std::min(entries, begin + kPieceEntries); ++at)
            piece->entries.push_back(static_cast<std::uint32_t>(at));
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::vector<std::shared_ptr<ParallelRenames::Piece>>
ParallelRenames::decidedPieces(std::vector<DecidedFile>& files)
{
    std::vector<std::shared_ptr<Piece>> pieces;
    for (std::size_t begin = 0; begin < files.size(); begin += kPieceEntries) {
        auto piece = std::make_shared<Piece>();
        piece->decided = true;
        for (std::size_t at = begin; at < std::min(files.size(), begin + kPieceEntries); ++at) {
            piece->entries.push_back(files[at].entry);
            piece->outcomes.push_back(std::move(files[at].done));
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// Hands the folder's pieces on, its start committed with the first one (or
// alone when there are none).
void ParallelRenames::addPieces(const std::shared_ptr<const FolderListing>& listing,
                                std::vector<std::shared_ptr<Piece>> pieces,
                                OrderedPipeline::Commit started)
{
    if (pieces.empty()) {
        m_pipeline->add({}, std::move(started));
        return;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::shared_ptr<Piece> piece = std::move(pieces[i]);
        piece->listing = listing;
        OrderedPipeline::Commit commit = [this, piece] { Commit(*piece); };
        if (i == 0)
            commit = [this, piece, started] {
                started();
                Commit(*piece);
            };
        m_pipeline->add([this, piece](int worker) { rename(*piece, worker); }, std::move(commit),
                        i != 0);
    }
}

// The counters a template gives the folder's files, in listing order.
void ParallelRenames::numberFiles(FolderListing& listing)
{
    listing.parent = folderName(listing.folder);
    listing.runBase = m_filesListed;
    listing.inFolder.reserve(listing.entries.size());
    std::int64_t files = 0;
    for (const DirEntry& entry : listing.entries) {
        listing.inFolder.push_back(files);
        if (!entry.isDirectory())
            ++files;
    }
    m_filesListed += files;
}

void ParallelRenames::rename(Piece& piece, int worker)
{
    const FolderListing& listing = *piece.listing;
    const NameRule& rule = *m_rules[static_cast<std::size_t>(worker)];
    RenamePaths paths(listing.folder);
    TemplateFile file{&m_run.fs, {}, listing.parent, 0, 0, {}};
    if (!piece.decided)
        piece.outcomes.resize(piece.entries.size());
    for (std::size_t i = 0; i < piece.entries.size(); ++i) {
        if (m_stopping.load(std::memory_order_relaxed))
            break;
        const std::uint32_t at = piece.entries[i];
        const DirEntry& entry = listing.entries[at];
        ListedRename& done = piece.outcomes[i];
        piece.handled = i + 1;
        if (piece.decided) {
            renameDecided(m_run.fs, entry.name, true, paths, {}, done);
            continue;
        }
        if (entry.isDirectory())
            continue;
        TemplateFile* templated = nullptr;
        if (rule.templated()) {
            file.inFolder = listing.inFolder[at];
            file.inRun = listing.runBase + file.inFolder;
            templated = &file;
        }
        renameListed(m_run.fs, rule, entry.name, true, paths, {}, done, templated);
    }
}

// The records a serial run makes for the entries handled, in their order.
void ParallelRenames::Commit(const Piece& piece)
{
    const FolderListing& listing = *piece.listing;
    for (std::size_t i = 0; i < piece.handled; ++i) {
        m_run.StepProgress();
        const DirEntry& entry = listing.entries[piece.entries[i]];
        if (entry.isDirectory())
            continue;
        m_run.countFile();
        const ListedRename& done = piece.outcomes[i];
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
