/*
 * Keeps every written line in one growing string plus a vector of end offsets; a line is the slice
 * between the previous line's end and its own.
 */
#include "report/OperationLog.h"

namespace quarvel {

void OperationLog::clear()
{
    m_text.clear();
    m_ends.clear();
}

void OperationLog::writeLine(std::string_view line)
{
    m_text.append(line);
    m_ends.push_back(m_text.size());
}

std::string_view OperationLog::line(std::size_t index) const
{
    const std::size_t begin = index == 0 ? 0 : m_ends[index - 1];
    return std::string_view(m_text).substr(begin, m_ends[index] - begin);
}

} // namespace quarvel
