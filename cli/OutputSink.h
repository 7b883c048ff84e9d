#pragma once

#include "cli/LineOutput.h"
#include "cli/ProgressLine.h"
#include "report/LineSink.h"

namespace quarvel::cli {

// The command line's sink: every line goes to standard output as it is
// written. When standard output shares the terminal with the progress line
// (`progress` is then given), the progress line is taken away first so the
// two never run into each other.
class OutputSink : public LineSink
{
public:
    OutputSink(LineOutput& output, ProgressLine* progress) : m_output(output), m_progress(progress)
    {
    }

    void writeLine(std::string_view line) override
    {
        if (m_progress != nullptr)
            m_progress->clear();
        m_output.writeLine(line);
    }

private:
    LineOutput& m_output;
    ProgressLine* const m_progress;
};

} // namespace quarvel::cli
