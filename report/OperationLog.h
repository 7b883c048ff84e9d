#pragma once

#include "report/LineSink.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quarvel {

// The in-memory log of the last run, the window's sink: lines in the order
// they were written. Lines live in one contiguous block, so a run over a
// million files costs one allocation per doubling rather than one per line.
class OperationLog : public LineSink
{
public:
    void clear();
    void writeLine(std::string_view line) override;

    std::size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    std::string_view line(std::size_t index) const;

private:
    std::string m_text;
    std::vector<std::size_t> m_ends; // end offset of each line in m_text
};

} // namespace quarvel
