#pragma once

#include "engine/Confirmation.h"
#include "engine/RunCheck.h"
#include "engine/RunObserver.h"
#include "report/DiffPrinter.h"
#include "report/TextSink.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quarvel {

class FileSystem;
class DryRunFileSystem;

// One operation a review shows: the record as the dry run foresaw it, the
// diff of a content change, and whether the user keeps it.
struct ReviewRow
{
    Operation operation;
    std::string diff;
    bool checked = true;
};

// The dry run behind a review, on a worker thread: its records become rows
// (with their sources' stamps and, for content changes, their diffs) that
// the window takes in batches as they come. A new start cancels the dry
// run under way and waits for it.
class ReviewRun : public RunObserver, public Confirmer
{
public:
    // A diff longer than this is cut short in the review.
    static constexpr std::size_t kMaxDiff = 256 * 1024;

    ReviewRun();
    ~ReviewRun() override;
    ReviewRun(const ReviewRun&) = delete;
    ReviewRun& operator=(const ReviewRun&) = delete;

    // GUI thread. `fs` must outlive the run.
    void start(CheckedRun run, FileSystem& fs);
    void cancel();
    // GUI thread: the rows that came since the last call.
    std::vector<ReviewRow> takeRows();
    bool finished() const { return m_finished.load(); }

    // The run's side, on the worker.
    void runStarted(const RunOptions& options) override { m_diff.runStarted(options); }
    void operationDone(const Operation& operation) override;
    void runFinished(const RunSummary&) override { m_finished = true; }
    bool watchesContents() const override { return true; }
    ContentChanges* contentStreaming(const std::string& source, StreamSource& reread) override
    {
        return m_diff.contentStreaming(source, reread);
    }
    ConfirmResult confirm(const ConfirmationQuestion&) override { return ConfirmResult::Yes; }

private:
    void join();

    TextSink m_diffText{kMaxDiff};
    DiffPrinter m_diff{m_diffText, DiffStyle{true, 3}}; // coloured: DiffView shows it
    std::unique_ptr<DryRunFileSystem> m_dryRun;
    std::thread m_worker;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_finished{false};
    std::mutex m_mutex;
    std::vector<ReviewRow> m_incoming;
};

// True for the records a review shows as rows: the operations a run makes,
// and the failures it foresees.
bool isReviewed(const Operation& operation);

} // namespace quarvel
