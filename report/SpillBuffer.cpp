/*
 * Keeps bytes in a string until they would pass kInMemory, then moves them and every later write
 * into a temporary file in the same order; writeTo replays whichever store holds them.
 */
#include "report/SpillBuffer.h"

#include <array>

namespace quarvel {

SpillBuffer::~SpillBuffer()
{
    if (m_file != nullptr)
        std::fclose(m_file);
}

void SpillBuffer::write(std::string_view bytes)
{
    // Counted even when a file write fails, so size() reports what was offered, not what was kept.
    m_size += static_cast<std::int64_t>(bytes.size());
    // Example: with 1048000 bytes held, a 1000-byte write makes 1049000, past 1048576, so it
    // spills.
    if (m_file == nullptr && m_memory.size() + bytes.size() <= kInMemory) {
        m_memory.append(bytes);
        return;
    }
    if (m_file == nullptr) {
        m_file = std::tmpfile();
        m_ok = m_file != nullptr;
        if (!m_ok)
            return;
    }
    if (!m_memory.empty()) {
        m_ok = m_ok && std::fwrite(m_memory.data(), 1, m_memory.size(), m_file) == m_memory.size();
        m_memory.clear();
    }
    m_ok = m_ok && std::fwrite(bytes.data(), 1, bytes.size(), m_file) == bytes.size();
}

void SpillBuffer::writeTo(ByteSink& sink) const
{
    if (m_file == nullptr) {
        sink.write(m_memory);
        return;
    }
    // Flushed and rewound so the read starts at the beginning; the seek to the end afterwards lets
    // later writes append again.
    std::fflush(m_file);
    std::rewind(m_file);
    std::array<char, 64 * 1024> block;
    for (;;) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), m_file);
        if (got == 0)
            break;
        sink.write({block.data(), got});
    }
    std::fseek(m_file, 0, SEEK_END);
}

void SpillBuffer::clear()
{
    m_memory.clear();
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_size = 0;
    m_ok = true;
}

} // namespace quarvel
