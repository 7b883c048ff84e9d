#include "engine/run/RunContext.h"

#include "platform/Path.h"

#include <cerrno>

namespace quarvel {

bool RunContext::confirm(ConfirmationQuestion question)
{
    const ConfirmationGate::Decision decision = m_gate.decide(question);
    if (decision.ruleChange)
        record(*decision.ruleChange, {});
    return decision.goAhead;
}

void RunContext::record(Operation operation)
{
    if (operation.status.isFailure())
        ++m_failures;
    const OperationKind kind = operation.kind;
    if (m_stamp && operation.status.isDone() &&
        (kind == OperationKind::Rename || kind == OperationKind::Copy ||
         kind == OperationKind::RewriteInPlace || kind == OperationKind::WriteCopy))
        operation.stamp = m_stamp;
    m_observer.operationDone(operation);
}

void RunContext::record(OperationKind kind, std::string source, std::string target,
                        OperationStatus status, std::int64_t changes)
{
    record(Operation{kind, std::move(source), std::move(target), changes, std::move(status)});
}

// The parent of base + relative is missing too: the levels are created one
// by one from the outside in, the base folder first when it is missing (as
// one more level: nothing above it is ever created). A level that exists
// already fails harmlessly. Returns the last real failure, if any.
Status RunContext::createLevels(const std::string& base, const std::string& relative)
{
    Status reason;
    const auto createLevel = [this, &reason](const std::string& level) {
        const Status made = fs.createFolder(level);
        if (!made && made.code() != EEXIST)
            reason = made;
    };
    if (!fs.folderExists(base))
        createLevel(base);
    for (std::size_t at = relative.find(kSeparator); at != std::string::npos;
         at = relative.find(kSeparator, at + 1))
        createLevel(base + relative.substr(0, at + 1));
    return reason;
}

bool RunContext::EnsureFolder(const std::string& base, const std::string& relative)
{
    const std::string wanted = base + relative;
    if (fs.folderExists(wanted))
        return true;
    if (!confirm({"Create Directory", wanted, std::nullopt}))
        return false;
    Status reason = fs.createFolder(wanted);
    if (!reason) {
        if (const Status level = createLevels(base, relative); !level)
            reason = level;
    }
    // Record the creation only when the folder is really there now.
    if (!fs.folderExists(wanted)) {
        record(OperationKind::CreateFolder, {}, wanted, OperationStatus::failed(reason));
        return false;
    }
    record(OperationKind::CreateFolder, {}, wanted);
    return true;
}

void RunContext::folderStarted(const std::string& relativePath)
{
    m_observer.folderStarted(relativePath);
    if (m_heldForFolder.empty())
        return;
    auto held = m_heldForFolder.extract(relativePath);
    if (held.empty())
        return;
    for (Operation& operation : held.mapped())
        record(std::move(operation));
}

void RunContext::recordAtFolder(const std::string& relativePath, Operation operation)
{
    m_heldForFolder[relativePath].push_back(std::move(operation));
}

void RunContext::StepProgress()
{
    m_observer.progressed(m_progress.step(), m_filesProcessed);
}

bool RunContext::stopRequested()
{
    if (!m_stopped && m_stop && m_stop())
        m_stopped = true;
    return m_stopped;
}

} // namespace quarvel
