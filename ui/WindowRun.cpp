/*
 * Runs a job on a worker thread and passes what the window shows back to the GUI thread as queued
 * calls on m_context. confirm blocks the worker on m_answered until answer, called from a queued
 * lambda, stores a result for the current question, or requestStop wakes it. work's final queued
 * call joins the worker before runEnded, so the thread is over when the host hears of it.
 */
#include "ui/WindowRun.h"

#include "engine/MorphJob.h"
#include "platform/OnlineCpus.h"

#include <QMetaObject>
#include <QObject>

namespace quarvel {

WindowRun::WindowRun(QObject& guiContext, Host& host, OperationLog& log)
    : m_context(guiContext), m_host(host), m_log(log), m_logWriter(log)
{
}

WindowRun::~WindowRun()
{
    requestStop();
    joinWorker();
}

void WindowRun::start(CheckedRun run, FileSystem& fs)
{
    joinWorker();
    m_stop = false;
    // A run that asks nothing keeps every processor busy; the questions of
    // an interactive one come one at a time in walk order.
    run.options.threads = run.options.interactive ? 1 : onlineCpuCount();
    m_board = std::make_unique<ProgressBoard>();
    m_worker = std::thread([this, run = std::move(run), &fs] { work(run, fs); });
}

void WindowRun::requestStop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_answered.notify_all();
}

void WindowRun::joinWorker()
{
    if (m_worker.joinable())
        m_worker.join();
}

void WindowRun::work(const CheckedRun& run, FileSystem& fs)
{
    const RunSummary summary = runMorphJob(
        run, fs, *this, *this, [this] { return m_stop.load(); }, m_board.get());
    // The host joins this thread in runEnded; the queued call runs once the
    // GUI thread gets to it, after everything posted before.
    QMetaObject::invokeMethod(
        &m_context,
        [this, summary] {
            joinWorker();
            m_host.runEnded(summary);
        },
        Qt::QueuedConnection);
}

ConfirmResult WindowRun::confirm(const ConfirmationQuestion& question)
{
    std::unique_lock lock(m_mutex);
    if (m_stop)
        return ConfirmResult::No;
    // Each question gets a new number; answer drops results whose number no longer matches, so a
    // late reply cannot satisfy this wait.
    const std::uint64_t number = ++m_question;
    m_answer.reset();
    // The diff is written without the lock held.
    lock.unlock();
    TextSink changes;
    if (m_interactive && question.subject)
        m_diff.writePending(changes, *question.subject);
    QMetaObject::invokeMethod(
        &m_context,
        [this, number, position = m_position, question, changes = std::move(changes.text)] {
            m_host.showRunProgress(position);
            // m_stop is checked again on the GUI thread, so a stop requested after posting answers
            // No without asking.
            answer(number, m_stop ? ConfirmResult::No : m_host.askOnGuiThread(question, changes));
        },
        Qt::QueuedConnection);
    lock.lock();
    m_answered.wait(lock, [this] { return m_answer.has_value() || m_stop.load(); });
    // Woken by a stop with no answer, it returns No.
    return m_answer.value_or(ConfirmResult::No);
}

void WindowRun::answer(std::uint64_t question, ConfirmResult result)
{
    {
        const std::lock_guard lock(m_mutex);
        if (question != m_question)
            return; // the run stopped waiting for it
        m_answer = result;
    }
    m_answered.notify_all();
}

void WindowRun::runStarted(const RunOptions& options)
{
    m_position = 0;
    m_lastProgress = std::chrono::steady_clock::now();
    m_log.clear();
    m_logWriter.runStarted(options);
    m_interactive = options.interactive;
    m_diff.setShownAfterChanges(false);
    m_diff.runStarted(options);
}

ContentChanges* WindowRun::contentStreaming(const std::string& source, StreamSource& reread)
{
    return m_interactive ? m_diff.contentStreaming(source, reread) : nullptr;
}

void WindowRun::progressed(int position, std::int32_t)
{
    m_position = position;
    const auto now = std::chrono::steady_clock::now();
    // Within 50 ms of the last post the position is only stored: moves at 0, 30 and 60 ms post at
    // 0 and 60.
    if (now - m_lastProgress < kProgressInterval)
        return;
    m_lastProgress = now;
    QMetaObject::invokeMethod(
        &m_context, [this, position] { m_host.showRunProgress(position); }, Qt::QueuedConnection);
}

void WindowRun::operationDone(const Operation& operation)
{
    m_logWriter.operationDone(operation);
    if (operation.kind == OperationKind::ConfirmAll) {
        QMetaObject::invokeMethod(
            &m_context, [this] { m_host.confirmedAll(); }, Qt::QueuedConnection);
    }
}

void WindowRun::runFinished(const RunSummary& summary)
{
    m_logWriter.runFinished(summary);
}

} // namespace quarvel
