#include "engine/names/ParallelRenames.h"

#include "engine/names/ListedRename.h"
#include "engine/run/DirectoryWalk.h"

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
    std::size_t begin = 0; // entries [begin, end) of the listing
    std::size_t end = 0;
    std::vector<ListedRename> outcomes; // entries[begin + i]'s at i, for those handled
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
// known; the pieces of one folder are renamed one after the other.
void ParallelRenames::morphFolder(const std::string& relativePath, std::vector<DirEntry>* listing)
{
    auto listed = std::make_shared<FolderListing>();
    listed->relative = relativePath;
    listed->folder = m_run.options.selection.startFolder + relativePath;
    const bool ok = static_cast<bool>(
        selectedEntries(m_run.fs, m_run.options.selection, relativePath, listing, listed->entries));
    const auto started = [this, listed] {
        m_run.folderStarted(listed->relative);
        m_run.StepProgress();
    };
    if (!ok || listed->entries.empty()) {
        m_pipeline->add({}, started);
        return;
    }
    if (m_rules.front()->templated())
        numberFiles(*listed);
    for (std::size_t begin = 0; begin < listed->entries.size(); begin += kPieceEntries) {
        auto piece = std::make_shared<Piece>();
        piece->listing = listed;
        piece->begin = begin;
        piece->end = std::min(listed->entries.size(), begin + kPieceEntries);
        OrderedPipeline::Commit commit = [this, piece] { Commit(*piece); };
        if (begin == 0)
            commit = [this, piece, started] {
                started();
                Commit(*piece);
            };
        m_pipeline->add([this, piece](int worker) { rename(*piece, worker); }, std::move(commit),
                        begin != 0);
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
    piece.outcomes.reserve(piece.end - piece.begin);
    for (std::size_t i = piece.begin; i < piece.end; ++i) {
        if (m_stopping.load(std::memory_order_relaxed))
            break;
        const DirEntry& entry = listing.entries[i];
        ListedRename& done = piece.outcomes.emplace_back();
        if (entry.isDirectory())
            continue;
        TemplateFile* templated = nullptr;
        if (rule.templated()) {
            file.inFolder = listing.inFolder[i];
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
    for (std::size_t i = 0; i < piece.outcomes.size(); ++i) {
        m_run.StepProgress();
        const DirEntry& entry = listing.entries[piece.begin + i];
        if (entry.isDirectory())
            continue;
        m_run.countFile(listing.relative, entry.name);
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
