#pragma once

#include <string_view>

namespace quarvel {

// Where a printer's lines go, one at a time and without their line end: the
// window's log keeps them, the command line writes them to standard output.
// The printers know nothing of what a sink does with a line.
class LineSink
{
public:
    virtual ~LineSink() = default;
    virtual void writeLine(std::string_view line) = 0;
};

} // namespace quarvel
