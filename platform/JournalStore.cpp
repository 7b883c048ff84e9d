#include "platform/JournalStore.h"

#include "platform/ReadAll.h"
#include "platform/UndoDataFolder.h"
#include "platform/WriteAll.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace quarvel {

namespace {

constexpr std::string_view kRunPrefix = "run-";
constexpr std::string_view kDropPrefix = "drop-";
constexpr const char* kLastLink = "last";
// The longest entry file taken over (a few hundred entries).
constexpr off_t kTakenOverEntries = off_t{64} << 10;
// Dropped kept files up to this many wait for the run's flush.
constexpr std::size_t kHeldBackFiles = 16;

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

// A journal folder holds files only, and names the folders of its kept
// files elsewhere.
void removeFolder(const std::string& folder)
{
    std::string away;
    if (const int fd =
            ::open((folder + JournalStore::kAwayFile).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        fd >= 0) {
        readAll(fd, away); // what could be read is removed
        ::close(fd);
    }
    for (std::size_t start = 0, end; (end = away.find('\n', start)) != std::string::npos;
         start = end + 1)
        removeUndoDataRun(away.substr(start, end - start));
    for (const std::string& name : namesIn(folder))
        ::unlink((folder + name).c_str());
    ::rmdir(folder.c_str());
}

// Folders (ending with the separator) and single kept files.
void removeAll(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        if (path.ends_with('/'))
            removeFolder(path);
        else
            ::unlink(path.c_str());
    }
}

Status openLocked(const std::string& path, int flags, OpenJournal& journal)
{
    journal.file.reset(::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!journal.file.isOpen())
        return Status::fromErrno();
    if (::flock(journal.file.get(), LOCK_EX | LOCK_NB) != 0) {
        const Status busy = Status::error(errno == EWOULDBLOCK ? EBUSY : errno);
        journal.file.reset();
        return busy;
    }
    // Removed (an undo finished) or renamed aside between the open and the
    // lock: a lock on that file holds nothing.
    struct stat held;
    struct stat named;
    if (::fstat(journal.file.get(), &held) != 0 || ::lstat(path.c_str(), &named) != 0 ||
        held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
        journal.file.reset();
        return Status::error(ENOENT);
    }
    return Status::ok();
}

// Renames the journal `name` aside for removal unless a run or an undo
// holds it (its lock is held across the rename, so neither can take it up
// meanwhile); the folder to remove, or empty.
std::string dropAside(const std::string& state, const std::string& name)
{
    const std::string folder = state + name + '/';
    OpenJournal probe;
    const Status held = openLocked(folder + JournalStore::kEntryFile, O_RDONLY, probe);
    if (!held && held.code() != ENOENT)
        return {};
    const std::string aside =
        state + std::string(kDropPrefix) + name.substr(kRunPrefix.size()) + '/';
    if (::rename(folder.c_str(), aside.c_str()) == 0)
        return aside;
    removeFolder(folder); // a name taken aside already: removed here after all
    return {};
}

} // namespace

Status JournalStore::makeStateFolder()
{
    // Each missing level of the state folder, from the outside in.
    for (std::size_t at = m_state.find('/', 1); at != std::string::npos;
         at = m_state.find('/', at + 1)) {
        if (::mkdir(m_state.substr(0, at).c_str(), 0700) != 0 && errno != EEXIST)
            return Status::fromErrno();
    }
    return Status::ok();
}

Status JournalStore::create(OpenJournal& journal)
{
    if (Status made = makeStateFolder(); !made)
        return made;
    std::vector<std::string> leftovers;
    if (!takeOverLast(journal, leftovers)) {
        if (Status made = makeFresh(journal); !made)
            return made;
    }
    dropOthers(runName(journal), std::move(leftovers));
    return Status::ok();
}

Status JournalStore::makeFresh(OpenJournal& journal)
{
    // The folder gets its run- name only once its journal is locked, so that
    // another run's clean-up never takes it for an unused one.
    std::string fresh = m_state + "new-XXXXXX";
    if (::mkdtemp(fresh.data()) == nullptr)
        return Status::fromErrno();
    fresh += '/';
    const std::string name = std::string(kRunPrefix) + fresh.substr(fresh.size() - 7, 6);
    const std::string folder = m_state + name + '/';
    Status opened = openLocked(fresh + kEntryFile, O_RDWR | O_CREAT | O_EXCL, journal);
    if (opened && ::rename(fresh.c_str(), folder.c_str()) != 0)
        opened = Status::fromErrno();
    if (!opened) {
        removeFolder(fresh);
        journal.file.reset();
        return opened;
    }
    journal.folder = folder;
    journal.keptInUse = 0;
    // The new link takes the old one's place in one step.
    const std::string link = m_state + kLastLink;
    const std::string temporary = link + ".new" + name;
    if (::symlink(name.c_str(), temporary.c_str()) != 0 ||
        ::rename(temporary.c_str(), link.c_str()) != 0) {
        const Status failed = Status::fromErrno();
        ::unlink(temporary.c_str());
        remove(journal);
        return failed;
    }
    return Status::ok();
}

// Cutting the entries is the moment the last run's journal is dropped:
// from then on nothing refers to its kept files, which `leftovers` receives
// for removal. The new run's kept files are numbered after them.
bool JournalStore::takeOverLast(OpenJournal& journal, std::vector<std::string>& leftovers)
{
    OpenJournal last;
    if (!openLast(last))
        return false;
    // A long journal (a run over many files) is dropped as a whole: cutting
    // it would free its blocks on the run's own path.
    struct stat st;
    if (::fstat(last.file.get(), &st) != 0 || st.st_size > kTakenOverEntries)
        return false;
    const std::vector<std::string> names = namesIn(last.folder);
    if (std::find(names.begin(), names.end(), kAwayFile) != names.end())
        return false; // kept files on other file systems: dropped as a whole
    if (::ftruncate(last.file.get(), 0) != 0)
        return false;
    const std::string_view prefix = kKeptPrefix;
    for (const std::string& name : names) {
        if (!name.starts_with(prefix))
            continue;
        leftovers.push_back(last.folder + name);
        const std::int64_t number = std::atoll(name.c_str() + prefix.size());
        last.keptInUse = std::max(last.keptInUse, number);
    }
    journal = std::move(last);
    return true;
}

JournalStore::~JournalStore()
{
    removeHeldBack();
    if (m_removal.joinable())
        m_removal.join();
}

void JournalStore::removeHeldBack()
{
    removeAll(m_heldBack);
    m_heldBack.clear();
}

void JournalStore::dropOthers(const std::string& keep, std::vector<std::string> leftovers)
{
    for (const std::string& name : namesIn(m_state)) {
        if (name.starts_with(kDropPrefix))
            leftovers.push_back(m_state + name + '/');
        else if (name != keep && name.starts_with(kRunPrefix))
            leftovers.push_back(dropAside(m_state, name));
    }
    std::erase(leftovers, std::string());
    if (leftovers.empty())
        return;
    const bool few = leftovers.size() <= kHeldBackFiles &&
                     std::none_of(leftovers.begin(), leftovers.end(),
                                  [](const std::string& path) { return path.ends_with('/'); });
    if (few) {
        m_heldBack.insert(m_heldBack.end(), leftovers.begin(), leftovers.end());
        return;
    }
    if (m_removal.joinable())
        m_removal.join();
    try {
        m_removal = std::thread(removeAll, std::move(leftovers));
    } catch (const std::system_error&) {
        removeAll(leftovers); // no thread to be had: removed before the run goes on
    }
}

Status JournalStore::openLast(OpenJournal& journal)
{
    char target[256];
    const ssize_t length = ::readlink((m_state + kLastLink).c_str(), target, sizeof target - 1);
    if (length < 0)
        return Status::fromErrno();
    const std::string name(target, static_cast<std::size_t>(length));
    if (!name.starts_with(kRunPrefix) || name.find('/') != std::string::npos)
        return Status::error(ENOENT);
    journal.folder = m_state + name + '/';
    return openLocked(journal.folder + kEntryFile, O_RDWR, journal);
}

void JournalStore::remove(OpenJournal& journal)
{
    char target[256];
    const std::string link = m_state + kLastLink;
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    if (length > 0 &&
        m_state + std::string(target, static_cast<std::size_t>(length)) + '/' == journal.folder)
        ::unlink(link.c_str());
    removeFolder(journal.folder);
    journal.file.reset();
}

Status JournalStore::rewrite(OpenJournal& journal, const std::string& text)
{
    if (::ftruncate(journal.file.get(), 0) != 0 || ::lseek(journal.file.get(), 0, SEEK_SET) != 0)
        return Status::fromErrno();
    return writeAll(journal.file.get(), text);
}

Status JournalStore::read(const OpenJournal& journal, std::string& text)
{
    text.clear();
    return readAll(journal.file.get(), text);
}

void JournalStore::removeEntry(const OpenJournal& journal, const std::string& name)
{
    ::unlink(keptPath(journal.folder, name).c_str());
}

std::vector<std::string> JournalStore::keptNames(const OpenJournal& journal)
{
    std::vector<std::string> kept = namesIn(journal.folder);
    std::erase_if(kept, [](const std::string& name) { return !name.starts_with(kKeptPrefix); });
    return kept;
}

std::string JournalStore::keptPath(const std::string& folder, const std::string& kept)
{
    return !kept.empty() && kept.front() == '/' ? kept : folder + kept;
}

Status JournalStore::noteAway(const OpenJournal& journal, const std::string& runFolder)
{
    const FileDescriptor file(::open((journal.folder + kAwayFile).c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.isOpen())
        return Status::fromErrno();
    if (Status written = writeAll(file.get(), runFolder + '\n'); !written)
        return written;
    return ::fdatasync(file.get()) == 0 ? Status::ok() : Status::fromErrno();
}

std::string JournalStore::runName(const OpenJournal& journal)
{
    const std::string folder = journal.folder.substr(0, journal.folder.size() - 1);
    return folder.substr(folder.rfind('/') + 1);
}

void JournalStore::sync(const OpenJournal& journal)
{
    if (journal.file.isOpen())
        ::syncfs(journal.file.get());
}

} // namespace quarvel
