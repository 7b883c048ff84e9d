#pragma once

#include "engine/ProgressBoard.h"
#include "engine/RunCheck.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quarvel {

// Counts, on a thread of its own at the lowest priority, the files the run
// will process (those the mask selects and the skip rules keep, in the
// folders the walk will enter) and puts the number on the board when the
// whole tree is counted. It lists folders aside from the run, reading
// nothing and changing nothing. It starts only once the run has gone on for
// `delay`: a run that ends sooner needs no share to show, and would pay for
// listing its tree twice. Destroying it stops the count.
class CountAhead
{
public:
    static constexpr std::chrono::milliseconds kDelay{1000};

    CountAhead(const CheckedRun& run, ProgressBoard& board,
               std::chrono::milliseconds delay = kDelay);
    ~CountAhead();
    CountAhead(const CountAhead&) = delete;
    CountAhead& operator=(const CountAhead&) = delete;

private:
    void count();

    const CheckedRun& m_run;
    ProgressBoard& m_board;
    const std::chrono::milliseconds m_delay;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    std::atomic<bool> m_stop{false}; // set under m_mutex, read by the count too
    std::thread m_thread;
};

// The same count on the calling thread (0 for a folder that cannot be
// listed); `stop` ends it early, returning -1.
std::int64_t countFilesAhead(const CheckedRun& run, const std::atomic<bool>& stop);

} // namespace quarvel
