#include "cli/ProgressLine.h"

#include "platform/WriteAll.h"
#include "report/TerminalText.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace quarvel::cli {

namespace {

constexpr char kEraseLine[] = "\r\x1b[K";

std::size_t terminalWidth(int fd)
{
    struct winsize size = {};
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

} // namespace

std::string progressText(long filesProcessed, const std::string& folderPath, std::size_t width)
{
    const std::string folder = terminalText(folderPath);
    std::string text = std::to_string(filesProcessed) + " files  ";
    // One column stays free, so the cursor never wraps to a new line.
    const std::size_t room = width > text.size() + 1 ? width - text.size() - 1 : 0;
    if (folder.size() <= room)
        return text + folder;
    if (room <= 3)
        return text.substr(0, width > 0 ? width - 1 : 0);
    return text + "..." + folder.substr(terminalTextBoundary(folder, folder.size() - (room - 3)));
}

void ProgressLine::update(long filesProcessed)
{
    if (!m_enabled)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastDraw < kRedrawInterval)
        return;
    m_lastDraw = now;
    draw(filesProcessed);
}

void ProgressLine::clear()
{
    if (!m_enabled || !m_shown)
        return;
    writeAll(m_fd, kEraseLine);
    m_shown = false;
}

void ProgressLine::draw(long filesProcessed)
{
    if (m_beforeDrawing)
        m_beforeDrawing();
    writeAll(m_fd, kEraseLine + progressText(filesProcessed, m_folder, terminalWidth(m_fd)));
    m_shown = true;
}

} // namespace quarvel::cli
