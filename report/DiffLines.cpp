/*
 * Writes one side's bytes as marked diff lines: add splits its input at each LF, opening each line
 * with beginLine and finishing it with endLine, while in colour the reverse-video state follows
 * each piece's changed flag; close ends an unfinished last line.
 */
#include "report/DiffLines.h"

namespace quarvel {

namespace {

constexpr std::string_view kReset = "\x1b[m";
constexpr std::string_view kReverse = "\x1b[7m";
constexpr std::string_view kNoReverse = "\x1b[27m";

} // namespace

DiffLines::DiffLines(ByteSink& out, char marker, const DiffStyle& style)
    : m_out(out), m_marker(marker), m_colour(style.colour),
      m_lineColour(marker == '-'   ? "\x1b[31m"
                   : marker == '+' ? "\x1b[32m"
                                   : "")
{
}

void DiffLines::add(std::string_view bytes, bool changed)
{
    while (!bytes.empty()) {
        // Mid-line, only a switch of the changed flag needs an escape; at a line start beginLine
        // sets the highlight itself.
        if (m_atLineStart)
            beginLine(changed);
        else if (m_colour && changed != m_highlighted) {
            m_out.write(changed ? kReverse : kNoReverse);
            m_highlighted = changed;
        }
        const std::size_t newline = bytes.find('\n');
        const std::string_view part = bytes.substr(0, newline);
        m_out.write(part);
        if (newline == std::string_view::npos)
            return;
        endLine();
        bytes.remove_prefix(newline + 1);
    }
}

void DiffLines::close()
{
    // An empty side, or one whose last byte was an LF, adds nothing here.
    if (m_atLineStart)
        return;
    endLine();
    m_out.write("\\ No newline at end of file\n");
}

void DiffLines::beginLine(bool changed)
{
    ++m_lines;
    m_atLineStart = false;
    if (m_colour && !m_lineColour.empty())
        m_out.write(m_lineColour);
    m_out.write({&m_marker, 1});
    if (m_colour && changed)
        m_out.write(kReverse);
    m_highlighted = changed;
}

void DiffLines::endLine()
{
    // Uncoloured context lines with no highlight open no escape, so they need no reset.
    if (m_colour && (m_highlighted || !m_lineColour.empty()))
        m_out.write(kReset);
    m_out.write("\n");
    m_atLineStart = true;
    m_highlighted = false;
}

} // namespace quarvel
