/*
 * Runs a dry run on a worker thread against a DryRunFileSystem and gathers its reviewed records as
 * rows. The worker's operationDone feeds each record to the DiffPrinter, takes the diff it wrote
 * and queues the row under m_mutex; takeRows drains that queue on the GUI thread. start cancels
 * and joins any earlier worker before resetting the flags and queue.
 */
#include "ui/ReviewRun.h"

#include "engine/MorphJob.h"
#include "engine/dryrun/DryRunFileSystem.h"

#include <QCoreApplication>

namespace quarvel {

namespace {

// The line that ends a diff cut short, in the review window's language.
// Called on the worker; translating is thread-safe.
std::string diffCutNote()
{
    return QCoreApplication::translate("quarvel::ReviewDialog",
                                       "[the rest of this diff is not shown]")
        .toStdString();
}

} // namespace

bool isReviewed(const Operation& operation)
{
    switch (operation.kind) {
    case OperationKind::Rename:
    case OperationKind::Copy:
    case OperationKind::RewriteInPlace:
    case OperationKind::WriteCopy:
    case OperationKind::CreateFolder:
        return true;
    case OperationKind::ReadFile:
    case OperationKind::SearchFile:
        // Reads and searches appear only when they fail.
        return operation.status.isFailure();
    default:
        return false;
    }
}

ReviewRun::ReviewRun()
{
    m_diff.setShownAfterChanges(true);
}

ReviewRun::~ReviewRun()
{
    cancel();
}

void ReviewRun::start(CheckedRun run, FileSystem& fs)
{
    cancel();
    m_cancel = false;
    m_finished = false;
    {
        const std::lock_guard lock(m_mutex);
        m_incoming.clear();
    }
    // Questions are answered by confirm, stamps are taken for checkedPlan, and no earlier plan is
    // carried in.
    run.options.interactive = false;
    run.options.stampSources = true;
    run.options.plan.reset();
    m_dryRun = std::make_unique<DryRunFileSystem>(fs);
    m_worker = std::thread([this, checked = std::move(run)] {
        runMorphJob(checked, *m_dryRun, *this, *this, [this] { return m_cancel.load(); });
        m_finished = true;
    });
}

void ReviewRun::cancel()
{
    m_cancel = true;
    join();
}

void ReviewRun::join()
{
    if (m_worker.joinable())
        m_worker.join();
}

std::vector<ReviewRow> ReviewRun::takeRows()
{
    const std::lock_guard lock(m_mutex);
    std::vector<ReviewRow> rows;
    rows.swap(m_incoming);
    return rows;
}

void ReviewRun::operationDone(const Operation& operation)
{
    // The diff goes out (into m_diffText) when its change is recorded.
    m_diffText.text.clear();
    // Reset per record, so a row's diff and cut mark belong to this operation alone.
    m_diffText.cut = false;
    m_diff.operationDone(operation);
    if (!isReviewed(operation))
        return;
    ReviewRow row{operation, std::move(m_diffText.text), true};
    if (m_diffText.cut)
        row.diff += '\n' + diffCutNote() + '\n';
    // Only operations foreseen done start ticked.
    row.checked = operation.status.isDone();
    const std::lock_guard lock(m_mutex);
    m_incoming.push_back(std::move(row));
}

} // namespace quarvel
