/*
 * Draws and erases the one-line progress display on a terminal, and formats its text. update,
 * clear, finish and redrawIfStale all take m_mutex, so the run's thread and a ProgressTicker's
 * thread never draw at the same time. draw runs only under that lock: it calls the before-drawing
 * hook, reads the board's snapshot, then overwrites the line. ProgressTicker's thread calls
 * redrawIfStale every tick until its destructor stops and joins it.
 */
#include "cli/ProgressLine.h"

#include "platform/WriteAll.h"
#include "report/TerminalText.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sys/ioctl.h>
#include <unistd.h>

namespace quarvel::cli {

namespace {

// Carriage return to column one, then the ANSI erase-to-end-of-line sequence, so a shorter new
// text leaves no old characters behind.
constexpr char kEraseLine[] = "\r\x1b[K";

// Asks the terminal for its columns, and falls back to 80 when the ioctl fails or reports zero, as
// it can when fd is not a terminal.
std::size_t terminalWidth(int fd)
{
    struct winsize size = {};
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

} // namespace

std::string byteCountText(std::int64_t bytes)
{
    static const char* const kUnits[] = {"B", "KiB", "MiB", "GiB", "TiB"};
    double value = static_cast<double>(bytes);
    std::size_t unit = 0;
    // Divides by 1024 until the value is under 1024 or the units run out; for example 1536 gives
    // "1.5 KiB", and anything past TiB stays in TiB.
    while (value >= 1024 && unit + 1 < std::size(kUnits)) {
        value /= 1024;
        ++unit;
    }
    char text[32];
    // Whole bytes are shown with no decimals ("512 B"), and larger units with one.
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", value, kUnits[unit]);
    return text;
}

std::string progressText(long filesProcessed, const std::string& folderPath, std::size_t width)
{
    return progressText(ProgressState{filesProcessed, -1, 0, folderPath}, width);
}

std::string progressText(const ProgressState& state, std::size_t width)
{
    const std::string folder = terminalText(state.path);
    std::string text = std::to_string(state.filesProcessed);
    if (state.filesInTree >= 0) {
        // The total is raised to the processed count so the share never goes past 100%; an empty
        // tree (total 0) shows 100%.
        const std::int64_t total = std::max<std::int64_t>(state.filesInTree, state.filesProcessed);
        const std::int64_t percent = total > 0 ? state.filesProcessed * 100 / total : 100;
        text += " of " + std::to_string(total) + " files (" + std::to_string(percent) + "%)";
    } else {
        text += " files";
    }
    if (state.bytesRead > 0)
        text += ", " + byteCountText(state.bytesRead) + " read";
    text += "  ";
    // One column stays free, so the cursor never wraps to a new line.
    const std::size_t room = width > text.size() + 1 ? width - text.size() - 1 : 0;
    if (folder.size() <= room)
        return text + folder;
    // No room for "..." and any of the folder: only the count text is shown, cut to leave the last
    // column free.
    if (room <= 3)
        return text.substr(0, width > 0 ? width - 1 : 0);
    // The folder's tail gets room-3 bytes after "..."; terminalTextBoundary chooses where the cut
    // starts in the escaped text.
    return text + "..." + folder.substr(terminalTextBoundary(folder, folder.size() - (room - 3)));
}

void ProgressLine::update(long filesProcessed)
{
    if (!m_enabled)
        return;
    const std::lock_guard lock(m_mutex);
    // The count is kept even when the line is finished or the redraw is skipped, so a later
    // redrawIfStale shows the newest value.
    m_files = filesProcessed;
    if (m_finished)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastDraw < kRedrawInterval)
        return;
    m_lastDraw = now;
    draw(filesProcessed);
}

void ProgressLine::clear()
{
    if (!m_enabled)
        return;
    const std::lock_guard lock(m_mutex);
    eraseShown();
}

void ProgressLine::eraseShown()
{
    if (!m_shown)
        return;
    writeAll(m_fd, kEraseLine);
    m_shown = false;
}

// Erased and finished at one go: a redraw in between would leave the line.
void ProgressLine::finish()
{
    if (!m_enabled)
        return;
    const std::lock_guard lock(m_mutex);
    eraseShown();
    m_finished = true;
}

void ProgressLine::redrawIfStale(std::chrono::milliseconds stale)
{
    if (!m_enabled)
        return;
    const std::lock_guard lock(m_mutex);
    const auto now = std::chrono::steady_clock::now();
    // A hook means other output shares the terminal, and the ticker's thread must not run it, so
    // no redraw happens from here.
    if (m_finished || m_beforeDrawing || now - m_lastDraw < stale)
        return;
    m_lastDraw = now;
    draw(m_files);
}

ProgressTicker::ProgressTicker(ProgressLine& line)
    : m_line(line), m_thread([this] {
          std::unique_lock lock(m_mutex);
          // wait_for returns false only on a timeout while m_stop is unset, so the loop redraws
          // once per kTick and ends as soon as stop is set.
          while (!m_wake.wait_for(lock, kTick, [this] { return m_stop; }))
              m_line.redrawIfStale(kStale);
      })
{
}

ProgressTicker::~ProgressTicker()
{
    {
        const std::lock_guard lock(m_mutex);
        // m_stop is set under the mutex, so the waiting thread cannot miss the notify between its
        // check and its wait.
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void ProgressLine::draw(long filesProcessed)
{
    // The hook runs first, so the lines it writes land above the line that is about to be drawn.
    if (m_beforeDrawing)
        m_beforeDrawing();
    ProgressState state{filesProcessed, -1, 0, m_folder};
    if (m_board != nullptr) {
        ProgressBoard::Snapshot now = m_board->snapshot();
        state.filesInTree = now.filesInTree;
        state.bytesRead = now.bytesRead;
        if (!now.currentFile.empty())
            state.path = m_startFolder + now.currentFile;
    }
    writeAll(m_fd, kEraseLine + progressText(state, terminalWidth(m_fd)));
    m_shown = true;
}

} // namespace quarvel::cli
