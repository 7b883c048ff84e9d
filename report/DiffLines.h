#pragma once

#include "report/ByteSink.h"

#include <cstdint>
#include <string_view>

namespace quarvel {

// The escape sequences a coloured diff uses, or none.
struct DiffStyle
{
    bool colour = false;
    // How many unchanged lines stand around each change.
    int context = 3;
};

// One side of a stretch of a unified diff: bytes in, lines out, each line
// led by `marker` (' ' unchanged, '-' old, '+' new). Lines end at LF alone;
// CR bytes are part of their line. A last line without its LF gets git's
// "\ No newline at end of file" when the side is closed. In colour, old
// lines are red and new ones green, and bytes added as changed are shown
// in reverse video.
class DiffLines
{
public:
    DiffLines(ByteSink& out, char marker, const DiffStyle& style);

    void add(std::string_view bytes, bool changed = false);
    // Ends the last line if it has no LF, with the marker line.
    void close();
    std::int64_t lines() const { return m_lines; }
    bool atLineStart() const { return m_atLineStart; }

private:
    void beginLine(bool changed);
    void endLine();

    ByteSink& m_out;
    const char m_marker;
    const bool m_colour;
    std::string_view m_lineColour;
    std::int64_t m_lines = 0;
    bool m_atLineStart = true;
    bool m_highlighted = false;
};

} // namespace quarvel
