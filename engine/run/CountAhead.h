#pragma once

#include "engine/ProgressBoard.h"
#include "engine/RunOptions.h"

#include <atomic>
#include <thread>

namespace quarvel {

// Counts, on a thread of its own at the lowest priority, the files the run
// will process (those the mask selects and the skip rules keep, in the
// folders the walk will enter) and puts the number on the board when the
// whole tree is counted. It lists folders aside from the run, reading
// nothing and changing nothing, so it costs the run only time the run
// leaves unused. Destroying it stops the count.
class CountAhead
{
public:
    CountAhead(const RunOptions& options, ProgressBoard& board);
    ~CountAhead();
    CountAhead(const CountAhead&) = delete;
    CountAhead& operator=(const CountAhead&) = delete;

private:
    void count();

    const RunOptions& m_options;
    ProgressBoard& m_board;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The same count on the calling thread (0 for a folder that cannot be
// listed); `stop` ends it early, returning -1.
std::int64_t countFilesAhead(const RunOptions& options, const std::atomic<bool>& stop);

} // namespace quarvel
