/*
 * Counts the files the run will select, ahead of the run. countFilesAhead walks the tree
 * depth-first from a stack of relative folder paths. CountAhead waits out its delay on a condition
 * variable, then counts on its own thread and puts the result on the board unless it was stopped.
 */
#include "engine/run/CountAhead.h"

#include "engine/run/SkipRules.h"
#include "platform/DirectoryListing.h"
#include "platform/MaskMatch.h"
#include "platform/Path.h"
#include "platform/ThreadPriority.h"

#include <algorithm>
#include <string>
#include <vector>

namespace quarvel {

namespace {

bool isDotOrDotDot(const std::string& name)
{
    return name == "." || name == "..";
}

} // namespace

std::int64_t countFilesAhead(const CheckedRun& run, const std::atomic<bool>& stop)
{
    const FileSelection& selection = run.options.selection;
    const SkipRules rules(selection);
    const std::vector<std::string>& excluded = run.foldersLeftOut;
    // The empty path stands for the start folder itself.
    std::vector<std::string> pending{std::string()};
    std::vector<DirEntry> entries;
    std::int64_t files = 0;
    while (!pending.empty()) {
        // The stop flag is checked once per folder, so a long listing is finished before the stop
        // is seen.
        if (stop.load(std::memory_order_relaxed))
            return -1;
        const std::string relative = std::move(pending.back());
        pending.pop_back();
        if (!listDirectory(selection.startFolder + relative, "*.*", entries))
            continue;
        for (const DirEntry& entry : entries) {
            // The skip rules are checked before the file-or-folder test, so a skipped folder is
            // neither counted nor entered.
            if (rules.reasonFor(relative, entry) != SkipReason::None)
                continue;
            if (!entry.isDirectory()) {
                files += maskMatches(selection.mask, entry.name) ? 1 : 0;
                continue;
            }
            if (!selection.recurse || isDotOrDotDot(entry.name))
                continue;
            std::string child = relative + entry.name + kSeparator;
            // Each child keeps a trailing separator, which is the form it is compared in against
            // foldersLeftOut.
            if (std::find(excluded.begin(), excluded.end(), child) == excluded.end())
                pending.push_back(std::move(child));
        }
    }
    return files;
}

CountAhead::CountAhead(const CheckedRun& run, ProgressBoard& board, std::chrono::milliseconds delay)
    : m_run(run), m_board(board), m_delay(delay), m_thread([this] { count(); })
{
}

CountAhead::~CountAhead()
{
    {
        const std::lock_guard lock(m_mutex); // stored under the lock: the wait cannot miss it
        m_stop.store(true, std::memory_order_relaxed);
    }
    m_stopped.notify_all();
    m_thread.join();
}

void CountAhead::count()
{
    {
        std::unique_lock lock(m_mutex);
        // wait_for returns true only when the predicate holds, that is, when the destructor asked
        // for a stop within the delay. The thread then ends without counting.
        if (m_stopped.wait_for(lock, m_delay,
                               [this] { return m_stop.load(std::memory_order_relaxed); }))
            return;
    }
    lowestPriorityForThisThread();
    const std::int64_t files = countFilesAhead(m_run, m_stop);
    if (files >= 0)
        m_board.counted(files);
}

} // namespace quarvel
