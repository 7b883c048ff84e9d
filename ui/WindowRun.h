#pragma once

#include "engine/Confirmation.h"
#include "engine/ProgressBoard.h"
#include "engine/RunCheck.h"
#include "engine/RunObserver.h"
#include "engine/RunOptions.h"
#include "report/DiffPrinter.h"
#include "report/LogWriter.h"
#include "report/OperationLog.h"
#include "report/TextSink.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class QObject;

namespace quarvel {

class FileSystem;

// A run started from the window: the job runs on a worker thread while the
// window goes on painting. The records become the window's log on the worker
// (cleared as the run starts, then written by a LogWriter); what the window
// shows (progress, questions, "Yes All", the end of the run) is handed to the
// host on the GUI thread, through the event loop of `guiContext`.
class WindowRun : public Confirmer, public RunObserver
{
public:
    // The window's side; every call comes on the GUI thread.
    class Host
    {
    public:
        virtual ~Host() = default;
        virtual void showRunProgress(int position) = 0;
        // The question's answer; the run waits for it. `changes`: the diff
        // of the file asked about, when there is one.
        virtual ConfirmResult askOnGuiThread(const ConfirmationQuestion& question,
                                             const std::string& changes) = 0;
        // "Yes All" was answered: the settings and controls show it.
        virtual void confirmedAll() = 0;
        // The job is over (its thread has ended).
        virtual void runEnded(const RunSummary& summary) = 0;
    };

    // How often at most the progress bar is told of a new position.
    static constexpr std::chrono::milliseconds kProgressInterval{50};

    WindowRun(QObject& guiContext, Host& host, OperationLog& log);
    // Stops a run still under way and waits for its thread.
    ~WindowRun() override;
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // GUI thread: starts the job, with as many jobs as processors online
    // unless it is interactive; `fs` must outlive it.
    void start(CheckedRun run, FileSystem& fs);
    // GUI thread: the job stops after the operation under way, and a
    // question waiting for its answer is answered No.
    void requestStop();
    bool stopRequested() const { return m_stop.load(); }
    // How far the run under way (or the last one) has come; null before the
    // first run. Read on the GUI thread while the job writes it.
    const ProgressBoard* board() const { return m_board.get(); }

    // The job's side, on the worker thread.
    ConfirmResult confirm(const ConfirmationQuestion& question) override;
    void runStarted(const RunOptions& options) override;
    void progressed(int position, std::int32_t filesProcessed) override;
    void operationDone(const Operation& operation) override;
    void runFinished(const RunSummary& summary) override;
    // An interactive run shows the diff of the file each question is about.
    bool watchesContents() const override { return m_interactive; }
    ContentChanges* contentStreaming(const std::string& source, StreamSource& reread) override;

private:
    void work(const CheckedRun& run, FileSystem& fs);
    void answer(std::uint64_t question, ConfirmResult result);
    void joinWorker();

    QObject& m_context;
    Host& m_host;
    OperationLog& m_log;
    LogWriter m_logWriter;
    // Diffs for the questions only (nothing after the changes).
    TextSink m_noBytes{0};
    DiffPrinter m_diff{m_noBytes, DiffStyle{true, 3}}; // coloured: DiffView shows it
    bool m_interactive = false;
    std::thread m_worker;
    std::unique_ptr<ProgressBoard> m_board; // the run's, counting ahead
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_answered;
    std::uint64_t m_question = 0; // the number of the question waiting, under m_mutex
    std::optional<ConfirmResult> m_answer;
    int m_position = 0;
    std::chrono::steady_clock::time_point m_lastProgress;
};

} // namespace quarvel
