#pragma once

#include <string_view>

namespace quarvel {

// Where a stream of bytes goes, in pieces of any size: a diff's text is not
// made of lines a sink could hold one at a time (a line may be a whole
// file).
class ByteSink
{
public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
};

} // namespace quarvel
