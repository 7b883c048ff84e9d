#pragma once

#include <chrono>
#include <functional>
#include <string>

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
    void setFolder(std::string folder) { m_folder = std::move(folder); }
    // Redraws the line when the last drawing is old enough.
    void update(long filesProcessed);
    // Removes the line from the screen (before other output); the next
    // update draws it again.
    void clear();

private:
    void draw(long filesProcessed);

    const int m_fd;
    const bool m_enabled;
    bool m_shown = false;
    std::string m_folder;
    std::function<void()> m_beforeDrawing;
    std::chrono::steady_clock::time_point m_lastDraw; // a run shorter than one interval shows none
};

// The line's text, cut to fit `width` columns: the count first, then as
// much of the folder's end as fits (a cut start is shown as "...").
// The folder is shown as terminalText shows it (a newline in a name as
// "\n"), so the line stays one line and drives nothing; the cut counts bytes
// and never splits a UTF-8 sequence or an escape.
std::string progressText(long filesProcessed, const std::string& folder, std::size_t width);

} // namespace quarvel::cli
