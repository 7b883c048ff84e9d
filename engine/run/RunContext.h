#pragma once

#include "engine/Operation.h"
#include "engine/ProgressBoard.h"
#include "engine/RunObserver.h"
#include "engine/RunOptions.h"
#include "engine/StopRequest.h"
#include "engine/run/ConfirmationGate.h"
#include "engine/run/Progress.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace quarvel {

class RegexMatcher;

// What the per-folder steps work with during a run: the options, the file
// system, and the shared services (confirmation, records, output folders,
// progress, the stop request).
class RunContext
{
public:
    RunContext(const RunOptions& options, FileSystem& fs, Confirmer& confirmer,
               RunObserver& observer, StopRequest stop = {})
        : options(options), fs(fs), m_gate(options.interactive, confirmer), m_observer(observer),
          m_stop(std::move(stop))
    {
    }

    // True to go ahead with the operation the question is about.
    bool confirm(ConfirmationQuestion question);

    // Hands the record to the observers (and counts a failure).
    void record(Operation operation);
    void record(OperationKind kind, std::string source, std::string target = {},
                OperationStatus status = OperationStatus::done(), std::int64_t changes = 0);

    // Makes sure base + relative exists, creating it after confirmation
    // (with the base folder itself when only that is missing above it);
    // false when it was refused or could not be created (a failure is then
    // already recorded).
    bool EnsureFolder(const std::string& base, const std::string& relative);

    // One step of the progress bar.
    void StepProgress();
    // A mask-selected file entry, `name` in the folder `relative`, is about
    // to be processed.
    void countFile(std::string_view relative, std::string_view name)
    {
        ++m_filesProcessed;
        if (m_board != nullptr)
            m_board->fileStarted(m_filesProcessed, relative, name);
    }
    // Files passed over in the folder `relative` (they make no record),
    // `last` the last of them: counted as processed.
    void countPassedOver(std::string_view relative, std::size_t files, std::string_view last)
    {
        m_filesProcessed += static_cast<std::int32_t>(files);
        if (m_board != nullptr && files > 0)
            m_board->fileStarted(m_filesProcessed, relative, last);
    }
    // Where a display reads the run's progress from; none when null.
    void setBoard(ProgressBoard* board) { m_board = board; }
    ProgressBoard* board() const { return m_board; }
    // The folder's turn has come, in walk order: the observers are told,
    // then its records held by recordAtFolder follow.
    void folderStarted(const std::string& relativePath);
    // Holds the record until the folder `relativePath` starts: the walk
    // reports entries it leaves alone as it lists a folder, and their
    // records so come in walk order whatever the mode, also where the
    // folders' records lag behind the walk (a parallel run).
    void recordAtFolder(const std::string& relativePath, Operation operation);
    // The observers' listener for the content of `source` about to be
    // streamed, if any (see RunObserver::contentStreaming).
    ContentChanges* contentStreaming(const std::string& source, StreamSource& reread)
    {
        return m_observer.contentStreaming(source, reread);
    }
    bool watchesContents() const { return m_observer.watchesContents(); }
    // The stamp the file's renames, copies and rewrites made from now on
    // carry (when their records are stamped), until it is set again.
    void stampNext(std::optional<SourceStamp> stamp) { m_stamp = std::move(stamp); }
    // True when the run is to stop; once true, it stays true.
    bool stopRequested();

    std::int32_t filesProcessed() const { return m_filesProcessed; }
    std::int32_t failures() const { return m_failures; }
    bool cancelledAll() const { return m_gate.cancelledAll(); }
    bool stopped() const { return m_stopped; }

    const RunOptions& options;
    FileSystem& fs;
    // The compiled expression of each of options.pattern.moreRules (null
    // where a literal is searched), as the run's check made them.
    std::vector<std::shared_ptr<const RegexMatcher>> moreExpressions;

private:
    Status createLevels(const std::string& base, const std::string& relative);

    ConfirmationGate m_gate;
    RunObserver& m_observer;
    StopRequest m_stop;
    Progress m_progress;
    std::unordered_map<std::string, std::vector<Operation>> m_heldForFolder;
    ProgressBoard* m_board = nullptr;
    std::int32_t m_filesProcessed = 0;
    std::int32_t m_failures = 0;
    bool m_stopped = false;
    std::optional<SourceStamp> m_stamp;
};

} // namespace quarvel
