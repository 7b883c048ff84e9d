/*
 * Relays run events to a ProgressLine: folder paths are made full by prefixing the run's start
 * folder, and the run's end removes the line for good.
 */
#include "cli/ProgressObserver.h"

namespace quarvel::cli {

void ProgressObserver::runStarted(const RunOptions& options)
{
    m_startFolder = options.selection.startFolder;
}

void ProgressObserver::folderStarted(const std::string& relativePath)
{
    m_progress.setFolder(m_startFolder + relativePath);
}

void ProgressObserver::progressed(int, std::int32_t filesProcessed)
{
    m_progress.update(filesProcessed);
}

void ProgressObserver::runFinished(const RunSummary&)
{
    m_progress.finish();
}

} // namespace quarvel::cli
