#pragma once

#include "engine/ContentChanges.h"

#include <cstdint>
#include <optional>

namespace quarvel {

// A content's 64-bit FNV-1a hash, taken from the bytes a stream reads (each
// byte once, in order), handing every event on to `inner` if given.
class ContentHash : public ContentChanges
{
public:
    explicit ContentHash(ContentChanges* inner) : m_inner(inner) {}

    void sourceRead(std::int64_t offset, const char* bytes, std::int64_t length) override
    {
        if (offset <= m_hashed && offset + length > m_hashed) {
            for (std::int64_t at = m_hashed - offset; at < length; ++at) {
                m_hash ^= static_cast<unsigned char>(bytes[at]);
                m_hash *= 0x100000001b3ULL;
            }
            m_hashed = offset + length;
        } else if (offset > m_hashed) {
            m_whole = false;
        }
        if (m_inner != nullptr)
            m_inner->sourceRead(offset, bytes, length);
    }
    void replaced(std::int64_t start, std::int64_t end, std::string_view replacement) override
    {
        if (m_inner != nullptr)
            m_inner->replaced(start, end, replacement);
    }
    void finished(std::int64_t size) override
    {
        m_whole = m_whole && m_hashed == size;
        m_finished = true;
        if (m_inner != nullptr)
            m_inner->finished(size);
    }

    // The hash, once the stream read every byte to its end.
    std::optional<std::uint64_t> value() const
    {
        return m_finished && m_whole ? std::optional<std::uint64_t>(m_hash) : std::nullopt;
    }

private:
    ContentChanges* m_inner;
    std::uint64_t m_hash = 0xcbf29ce484222325ULL;
    std::int64_t m_hashed = 0;
    bool m_whole = true;
    bool m_finished = false;
};

} // namespace quarvel
