#include "engine/journal/RunJournal.h"

#include "platform/AnchorList.h"
#include "platform/AnchoredPaths.h"
#include "platform/Path.h"
#include "platform/UndoDataFolder.h"

#include <algorithm>

namespace quarvel {

Status RunJournal::ready()
{
    const std::lock_guard lock(m_mutex);
    return readyLocked();
}

void RunJournal::noteAnchors(std::vector<std::string> folders)
{
    const std::lock_guard lock(m_mutex);
    m_anchors = std::move(folders);
}

Status RunJournal::readyLocked()
{
    if (!m_tried) {
        m_tried = true;
        m_status = m_store.create(m_journal);
        m_nextKept = m_journal.keptInUse;
        if (m_status)
            m_status = keepAnchors();
        if (m_status) {
            m_lines = std::make_unique<MappedLineWriter>(m_journal.file.get());
            m_journalDevice = fileStateOf(m_journal.folder).device;
        }
    }
    return m_status;
}

// The journal's own folder may lie in the tree (a run over the home folder):
// it is reached as its path says, not through the run's anchors. A journal
// whose undo would not know the anchors is not used.
Status RunJournal::keepAnchors()
{
    if (m_anchors.empty())
        return Status::ok();
    AnchoredPaths::process().addOwnFolder(m_journal.folder);
    const Status kept = writeAnchorList(m_journal.folder, m_anchors);
    if (!kept)
        m_store.remove(m_journal);
    return kept;
}

namespace {

constexpr std::uint64_t kCopyLimit = std::uint64_t{1} << 30;

// What copies may take in `folder`: the smaller of 1 GiB and a tenth of the
// space free there.
std::uint64_t copyRoomIn(const std::string& folder)
{
    return std::min(kCopyLimit, freeBytesOf(folder) / 10);
}

} // namespace

Status RunJournal::keep(const std::string& path, const FileState& state, std::string& kept,
                        bool mayLink)
{
    const std::lock_guard lock(m_mutex);
    if (Status opened = readyLocked(); !opened)
        return opened;
    KeepPlace& place = placeFor(path, state.device);
    const std::string name = JournalStore::kKeptPrefix + std::to_string(++m_nextKept);
    const std::string keptPath = place.folder + name;
    KeepMethod method = KeepMethod::Copy;
    const Status status =
        keepFile(path, keptPath, m_written, mayLink, state.size <= place.copyRoom, method);
    if (status.code() == Status::kUndoDataLimit)
        place.copyRoom = 0; // the rest goes without copies, smaller files too
    if (!status) {
        kept.clear();
        return status;
    }
    if (method == KeepMethod::Copy)
        place.copyRoom -= state.size;
    ++m_keptBy[static_cast<int>(method)];
    kept = place.inJournal ? name : keptPath;
    return status;
}

RunJournal::KeepPlace& RunJournal::placeFor(const std::string& path, std::uint64_t device)
{
    if (!m_home.inJournal)
        m_home = {m_journal.folder, true, copyRoomIn(m_journal.folder)};
    if (device == m_journalDevice)
        return m_home;
    auto [away, added] = m_away.try_emplace(device);
    if (added)
        away->second = awayPlaceFor(path);
    return away->second.folder.empty() ? m_home : away->second;
}

// The run's folder in the undo data folder of the file's own file system,
// listed in the journal before it is made.
RunJournal::KeepPlace RunJournal::awayPlaceFor(const std::string& path)
{
    KeepPlace place;
    std::string undoFolder;
    if (!undoDataFolderFor(folderHolding(path), undoFolder))
        return place;
    const std::string name = JournalStore::runName(m_journal);
    std::string runFolder;
    if (JournalStore::noteAway(m_journal, undoFolder + name + '/') &&
        makeUndoDataRun(undoFolder, name, runFolder))
        place = {runFolder, false, copyRoomIn(runFolder)};
    return place;
}

void RunJournal::discard(const std::string& kept)
{
    const std::lock_guard lock(m_mutex);
    if (!kept.empty())
        JournalStore::removeEntry(m_journal, kept);
}

std::string RunJournal::keptPath(const std::string& kept)
{
    const std::lock_guard lock(m_mutex);
    return JournalStore::keptPath(m_journal.folder, kept);
}

Status RunJournal::add(const JournalEntry& entry)
{
    // Formed outside the lock, in a string each thread keeps for its next line.
    thread_local std::string line;
    encodeJournalEntry(entry, line);
    const std::lock_guard lock(m_mutex);
    if (Status opened = readyLocked(); !opened)
        return opened;
    const Status written = m_lines->append(line);
    // A journal missing a line cannot undo the run: no later change is made.
    if (!written)
        m_status = written;
    return written;
}

void RunJournal::finish()
{
    const std::lock_guard lock(m_mutex);
    if (m_lines)
        m_lines->finish();
}

std::optional<std::uint64_t> RunJournal::device()
{
    const std::lock_guard lock(m_mutex);
    if (!m_journal.file.isOpen())
        return std::nullopt;
    return m_journalDevice;
}

void RunJournal::sync()
{
    finish();
    const std::lock_guard lock(m_mutex);
    JournalStore::sync(m_journal);
}

void RunJournal::flushed()
{
    const std::lock_guard lock(m_mutex);
    m_store.removeHeldBack();
}

} // namespace quarvel
