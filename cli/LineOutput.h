#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace quarvel::cli {

// Lines to a file descriptor, each ended by LF, written in large blocks:
// the first line goes out at once, later ones are collected and a helper
// thread (started with the second) writes what has collected at least
// every kFlushInterval, so a reader sees each line soon after it was added
// even when the run spends seconds on one file. A terminal is served
// the same way (a line a write costs as much again as the run's own work on
// a fast tree); whatever else draws on that terminal (the progress line, a
// question) flushes the lines first.
class LineOutput
{
public:
    static constexpr std::chrono::milliseconds kFlushInterval{50};
    static constexpr std::size_t kBlockSize = 64 * 1024;

    explicit LineOutput(int fd);
    ~LineOutput();
    LineOutput(const LineOutput&) = delete;
    LineOutput& operator=(const LineOutput&) = delete;

    void writeLine(std::string_view line);
    // Bytes as they are, no line end added (a diff's text).
    void write(std::string_view bytes);
    // Writes everything collected so far.
    void flush();
    // Writes everything collected so far, and every later line at once (the
    // run's closing lines, which nothing follows).
    void writeAtOnce();
    // Stops the helper thread after writing everything; further lines are
    // written at once.
    void close();

    // The errno of the first failed write (0: none). After a failure nothing
    // more is written.
    int error() const;

private:
    void startFlusherLocked();
    void writePendingLocked();
    void flushLoop();

    const int m_fd;
    bool m_immediate = false; // after close(): every line is written at once
    bool m_wroteFirst = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_pending;
    int m_error = 0;
    bool m_closing = false;
    std::thread m_flusher;
};

} // namespace quarvel::cli
