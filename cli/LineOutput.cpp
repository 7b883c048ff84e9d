/*
 * Callers append to one pending buffer under a mutex. It is written when the block size is
 * reached, on flush or close, or when the helper thread wakes every kFlushInterval. The first
 * write since construction goes out directly, and only the next one starts the helper. The first
 * failed write's errno is kept, and later bytes are dropped.
 */
#include "cli/LineOutput.h"

#include "platform/StopSignal.h"
#include "platform/WriteAll.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace quarvel::cli {

LineOutput::LineOutput(int fd) : m_fd(fd)
{
    // Room for a full block plus 4096 bytes of slack, so appending up to the block write rarely
    // reallocates.
    m_pending.reserve(kBlockSize + 4096);
}

LineOutput::~LineOutput()
{
    close();
}

void LineOutput::writeLine(std::string_view line)
{
    std::lock_guard lock(m_mutex);
    if (m_error != 0)
        return;
    m_pending.append(line);
    m_pending.push_back('\n');
    if (m_immediate || m_pending.size() >= kBlockSize)
        writePendingLocked();
    else
        startFlusherLocked();
}

void LineOutput::write(std::string_view bytes)
{
    std::lock_guard lock(m_mutex);
    if (m_error != 0)
        return;
    m_pending.append(bytes);
    if (m_immediate || m_pending.size() >= kBlockSize)
        writePendingLocked();
    else
        startFlusherLocked();
}

void LineOutput::flush()
{
    std::lock_guard lock(m_mutex);
    writePendingLocked();
}

void LineOutput::writeAtOnce()
{
    std::lock_guard lock(m_mutex);
    m_immediate = true;
    writePendingLocked();
}

void LineOutput::close()
{
    {
        std::lock_guard lock(m_mutex);
        // m_closing is set under the lock and the join happens outside it, so the helper can take
        // the lock, see the flag and leave its loop; a second close, from the destructor, finds
        // nothing to join.
        m_closing = true;
        m_immediate = true;
        writePendingLocked();
    }
    m_wake.notify_all();
    if (m_flusher.joinable())
        m_flusher.join();
}

int LineOutput::error() const
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

void LineOutput::startFlusherLocked()
{
    if (m_flusher.joinable())
        return;
    // The first line goes out at once: a run of one file then writes its
    // few lines without ever starting the thread.
    if (!m_wroteFirst) {
        m_wroteFirst = true;
        writePendingLocked();
        return;
    }
    try {
        m_flusher = std::thread([this] { flushLoop(); });
    } catch (const std::system_error&) {
        // m_immediate makes every later writeLine and write bypass the helper.
        m_immediate = true; // no thread to be had: every line goes out at once
        writePendingLocked();
    }
}

void LineOutput::writePendingLocked()
{
    if (m_error == 0) {
        if (const Status status = writeAll(m_fd, m_pending); !status)
            m_error = status.code();
    }
    // Pending bytes are dropped even after a failure, so a broken output does not make the buffer
    // grow.
    m_pending.clear();
}

void LineOutput::flushLoop()
{
    // Stop signals are blocked here so they are never delivered to the helper thread.
    blockStopSignalsInThisThread();
    std::unique_lock lock(m_mutex);
    while (!m_closing) {
        // The wait can end early on a notify or spuriously; either way it writes only what is
        // pending and checks m_closing again.
        m_wake.wait_for(lock, kFlushInterval);
        if (!m_pending.empty())
            writePendingLocked();
    }
}

} // namespace quarvel::cli
