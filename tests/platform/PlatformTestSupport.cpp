/*
 * StringSink refuses any reserve or append that would pass its limit and counts reserve calls.
 * ScopedUmask swaps the process umask for its lifetime.
 */
#include "tests/platform/PlatformTestSupport.h"

#include <sys/stat.h>

namespace quarvel::test {

bool StringSink::reserve(std::uint64_t size)
{
    ++reserveCalls;
    if (size > m_limit)
        return false;
    content.reserve(static_cast<std::size_t>(size));
    return true;
}

bool StringSink::append(const char* data, std::size_t size)
{
    if (content.size() + size > m_limit)
        return false;
    content.append(data, size);
    return true;
}

// ::umask returns the previous mask, which the destructor puts back.
ScopedUmask::ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}

ScopedUmask::~ScopedUmask()
{
    ::umask(m_old);
}

} // namespace quarvel::test
