#pragma once

#include "report/ByteSink.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace quarvel {

// Bytes kept for later, in memory up to kInMemory and past that in an
// unnamed temporary file, so that holding a text of any size costs bounded
// memory. Can be written out several times.
class SpillBuffer : public ByteSink
{
public:
    static constexpr std::size_t kInMemory = std::size_t{1} << 20;

    SpillBuffer() = default;
    ~SpillBuffer() override;
    SpillBuffer(const SpillBuffer&) = delete;
    SpillBuffer& operator=(const SpillBuffer&) = delete;

    void write(std::string_view bytes) override;
    bool empty() const { return m_size == 0; }
    std::int64_t size() const { return m_size; }
    // Everything kept, in order, to `sink`.
    void writeTo(ByteSink& sink) const;
    void clear();
    // False once the temporary file could not be made or written: what
    // was kept is then incomplete.
    bool ok() const { return m_ok; }

private:
    std::string m_memory;
    std::FILE* m_file = nullptr;
    std::int64_t m_size = 0;
    bool m_ok = true;
};

} // namespace quarvel
