#pragma once

#include "engine/ProgressBoard.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace quarvel::cli {

// The self-overwriting status line on a terminal: files processed so far
// and the folder under way. Redrawn at most every kRedrawInterval, so a
// fast run spends no time on it. Does nothing when disabled (standard error
// is not a terminal).
class ProgressLine
{
public:
    static constexpr std::chrono::milliseconds kRedrawInterval{100};

    ProgressLine(int fd, bool enabled)
        : m_fd(fd), m_enabled(enabled), m_lastDraw(std::chrono::steady_clock::now())
    {
    }

    bool enabled() const { return m_enabled; }
    // Called before every drawing: the output that shares the terminal
    // writes the lines it holds, so they land above the line.
    void setBeforeDrawing(std::function<void()> hook) { m_beforeDrawing = std::move(hook); }
    void setFolder(std::string folder)
    {
        const std::lock_guard lock(m_mutex);
        m_folder = std::move(folder);
    }
    // The run's board, read at each drawing: the file under way (below
    // `startFolder`), the files in the tree once counted, the bytes read of
    // a large file.
    void setBoard(const ProgressBoard* board, std::string startFolder)
    {
        m_board = board;
        m_startFolder = std::move(startFolder);
    }
    // Redraws the line when the last drawing is old enough.
    void update(long filesProcessed);
    // Removes the line from the screen (before other output); the next
    // update draws it again.
    void clear();
    // From another thread (a ProgressTicker) while the run is busy with one
    // large file: redraws the line when nothing has drawn it for `stale`.
    // Only where no other output shares the terminal (no setBeforeDrawing),
    // and never after finish().
    void redrawIfStale(std::chrono::milliseconds stale);
    // The run is over: the line is taken away for good.
    void finish();

private:
    void draw(long filesProcessed);
    void eraseShown(); // under m_mutex

    const int m_fd;
    const bool m_enabled;
    std::mutex m_mutex; // the line's state and its drawing, from the run's thread and a ticker
    bool m_shown = false;
    bool m_finished = false;
    long m_files = 0; // at the last update
    std::string m_folder;
    const ProgressBoard* m_board = nullptr;
    std::string m_startFolder;
    std::function<void()> m_beforeDrawing;
    std::chrono::steady_clock::time_point m_lastDraw; // a run shorter than one interval shows none
};

// Redraws a ProgressLine from a thread of its own, every kTick, when the
// run has not drawn it for kStale: while the run waits for one large file
// (read on a worker), the bytes read still move on the screen.
class ProgressTicker
{
public:
    static constexpr std::chrono::milliseconds kTick{100};
    static constexpr std::chrono::milliseconds kStale{400};

    explicit ProgressTicker(ProgressLine& line);
    ~ProgressTicker();
    ProgressTicker(const ProgressTicker&) = delete;
    ProgressTicker& operator=(const ProgressTicker&) = delete;

private:
    ProgressLine& m_line;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

// The line's text, cut to fit `width` columns: the count first, then as
// much of the folder's end as fits (a cut start is shown as "...").
// The folder is shown as terminalText shows it (a newline in a name as
// "\n"), so the line stays one line and drives nothing; the cut counts bytes
// and never splits a UTF-8 sequence or an escape.
std::string progressText(long filesProcessed, const std::string& folder, std::size_t width);

// What the line shows: the files processed, out of the files in the tree
// when they are counted (with the share done), the bytes read of a large
// file, and the path under way.
struct ProgressState
{
    long filesProcessed = 0;
    std::int64_t filesInTree = -1; // -1: not counted
    std::int64_t bytesRead = 0;    // 0: none shown
    std::string path;
};
std::string progressText(const ProgressState& state, std::size_t width);

// A byte count as people read it: "512 B", "3.4 MiB", "1.2 GiB".
std::string byteCountText(std::int64_t bytes);

} // namespace quarvel::cli
