#pragma once

#include "cli/LineOutput.h"
#include "cli/ProgressLine.h"
#include "report/LineSink.h"
#include "report/TerminalText.h"

namespace quarvel::cli {

// The command line's sink: every line goes to standard output as it is
// written. When standard output shares the terminal with the progress line
// (`progress` is then given), the progress line is taken away first so the
// two never run into each other. With `escapeControls` (the log text on a
// terminal) each line's text is shown as terminalText shows it before its
// line break is added; otherwise its bytes go out exactly.
class OutputSink : public LineSink
{
public:
    OutputSink(LineOutput& output, ProgressLine* progress, bool escapeControls)
        : m_output(output), m_progress(progress), m_escapeControls(escapeControls)
    {
    }

    void writeLine(std::string_view line) override
    {
        if (m_progress != nullptr)
            m_progress->clear();
        if (!m_escapeControls) {
            m_output.writeLine(line);
            return;
        }
        m_escaped.clear(); // its room is kept from line to line
        appendTerminalText(m_escaped, line);
        m_output.writeLine(m_escaped);
    }

private:
    LineOutput& m_output;
    ProgressLine* const m_progress;
    const bool m_escapeControls;
    std::string m_escaped;
};

} // namespace quarvel::cli
