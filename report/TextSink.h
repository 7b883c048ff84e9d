#pragma once

#include "report/ByteSink.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quarvel {

// Bytes gathered into a string, up to `limit` of them: what goes past it is
// dropped, and `cut` says the limit was reached.
class TextSink : public ByteSink
{
public:
    explicit TextSink(std::size_t limit = std::string::npos) : m_limit(limit) {}

    void write(std::string_view bytes) override
    {
        if (text.size() < m_limit)
            text.append(bytes.substr(0, m_limit - text.size()));
        cut = cut || text.size() >= m_limit;
    }

    std::string text;
    bool cut = false;

private:
    std::size_t m_limit;
};

} // namespace quarvel
