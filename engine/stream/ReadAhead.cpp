/*
 * Hands reads of a source to one worker thread and back. readWhole calls readAt until the stretch
 * is full, a read fails, the source gives nothing, or a short read comes from a source whose short
 * reads mark its end. ReadAhead passes one SourceRead at a time through the atomic state: start
 * writes it and stores Requested, the thread fills it and stores Finished, and wait takes it back
 * and stores Idle. The thread starts at the first start() and is told to Quit and joined on
 * destruction.
 */
#include "engine/stream/ReadAhead.h"

#include "engine/stream/StreamReplacement.h"

#include <system_error>

namespace quarvel {

void readWhole(StreamSource& source, SourceRead& read)
{
    while (read.got < read.size) {
        std::int64_t got = 0;
        read.status =
            source.readAt(read.offset + read.got, read.into + read.got, read.size - read.got, got);
        if (!read.status)
            return;
        if (got == 0) {
            read.end = true;
            return;
        }
        read.got += got;
        // Other sources may deliver the rest on a later call, so for them a short read only means
        // reading again.
        if (read.got < read.size && source.shortReadEnds()) {
            read.end = true;
            return;
        }
    }
}

ReadAhead::~ReadAhead()
{
    if (!m_thread.joinable())
        return;
    // A Quit stored during a read would be overwritten by the thread's Finished, and join would
    // then never return.
    if (m_pending)
        wait();
    m_state.store(Quit, std::memory_order_release);
    m_state.notify_one();
    m_thread.join();
}

bool ReadAhead::start(StreamSource& source, const SourceRead& read)
{
    // After one failed start no thread is tried again, and each read falls back to the caller.
    if (m_failedToStart)
        return false;
    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread([this] { serve(); });
        } catch (const std::system_error&) {
            m_failedToStart = true;
            return false;
        }
    }
    // Written before the release store of Requested, so the thread's acquire load sees them.
    m_source = &source;
    m_read = read;
    m_state.store(Requested, std::memory_order_release);
    m_state.notify_one();
    m_pending = true;
    return true;
}

SourceRead ReadAhead::wait()
{
    awaitEither(Finished, Finished);
    m_pending = false;
    SourceRead read = m_read;
    // Relaxed is enough because the thread waits only for Requested or Quit, and the next start()
    // publishes with release.
    m_state.store(Idle, std::memory_order_relaxed);
    return read;
}

namespace {

void pauseBriefly()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

} // namespace

ReadAhead::State ReadAhead::awaitEither(State a, State b)
{
    // About a tenth of a millisecond of spinning, then sleep.
    for (int spin = 0; spin < 4000; ++spin) {
        const int state = m_state.load(std::memory_order_acquire);
        if (state == a || state == b)
            return static_cast<State>(state);
        pauseBriefly();
    }
    for (;;) {
        const int state = m_state.load(std::memory_order_acquire);
        if (state == a || state == b)
            return static_cast<State>(state);
        // Returns once the value differs from `state` (or spuriously), so the loop checks it
        // again.
        m_state.wait(state, std::memory_order_acquire);
    }
}

void ReadAhead::serve()
{
    while (awaitEither(Requested, Quit) == Requested) {
        readWhole(*m_source, m_read);
        m_state.store(Finished, std::memory_order_release);
        m_state.notify_one();
    }
}

} // namespace quarvel
