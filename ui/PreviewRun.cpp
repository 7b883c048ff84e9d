/*
 * Forces each preview to run without questions on a fresh dry-run file system; when it ends, the
 * shown log is rebuilt as one heading line followed by every line the run logged, and then `ended`
 * is called.
 */
#include "ui/PreviewRun.h"

namespace quarvel {

PreviewRun::PreviewRun(QObject& guiContext, FileSystem& fs, std::function<void(int)> progress,
                       std::function<void()> ended)
    : m_fs(fs), m_progress(std::move(progress)), m_ended(std::move(ended)),
      m_run(guiContext, *this, m_log)
{
}

void PreviewRun::start(CheckedRun run)
{
    run.options.interactive = false;
    // emplace drops the previous preview's dry-run state before building a new one over m_fs.
    m_dryRun.emplace(m_fs);
    m_run.start(std::move(run), *m_dryRun);
}

void PreviewRun::runEnded(const RunSummary&)
{
    m_shown.clear();
    // no tr: a log line, kept in English like every log line
    m_shown.writeLine("Preview: nothing was changed. A run would do this:");
    for (std::size_t i = 0; i < m_log.size(); ++i)
        m_shown.writeLine(m_log.line(i));
    m_ended();
}

} // namespace quarvel
