#pragma once

#include "cli/ProgressLine.h"
#include "engine/RunObserver.h"

#include <string>

namespace quarvel::cli {

// Keeps the terminal's progress line up to date: the files processed so far
// and the folder under way; taken away when the run ends.
class ProgressObserver : public RunObserver
{
public:
    explicit ProgressObserver(ProgressLine& progress) : m_progress(progress) {}

    void runStarted(const RunOptions& options) override;
    void folderStarted(const std::string& relativePath) override;
    void progressed(int position, std::int32_t filesProcessed) override;
    void operationDone(const Operation&) override {}
    void runFinished(const RunSummary& summary) override;

private:
    ProgressLine& m_progress;
    std::string m_startFolder;
};

} // namespace quarvel::cli
