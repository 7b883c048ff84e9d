#pragma once

#include "engine/Operation.h"
#include "platform/FileState.h"

#include <cerrno>
#include <map>
#include <string>
#include <utility>

namespace quarvel {

// One operation a plan keeps: where it goes (a target the user may have
// edited) and what its source was.
struct PlannedOperation
{
    std::string target;
    SourceStamp stamp;
};

// The operations a run applies: those a dry run recorded and the user kept.
// A run with a plan makes only these, each only while its source is still
// as the plan found it.
class RunPlan
{
public:
    void add(OperationKind kind, std::string source, PlannedOperation planned)
    {
        m_operations[{kind, std::move(source)}] = std::move(planned);
    }
    const PlannedOperation* find(OperationKind kind, const std::string& source) const
    {
        const auto found = m_operations.find({kind, source});
        return found == m_operations.end() ? nullptr : &found->second;
    }
    std::size_t size() const { return m_operations.size(); }

private:
    std::map<std::pair<OperationKind, std::string>, PlannedOperation> m_operations;
};

// The stamp of a source as it is now.
inline SourceStamp stampOf(const FileState& state)
{
    return {state.size, state.mtimeNs, state.inode, std::nullopt};
}

// True when the source is still what the plan found (the hash is compared
// once the content is read).
inline bool sameSource(const SourceStamp& planned, const FileState& now)
{
    return now.exists && planned.size == now.size && planned.mtimeNs == now.mtimeNs &&
           planned.inode == now.inode;
}

// The failure of an operation whose source changed since the plan.
inline OperationStatus changedSincePlan()
{
    return OperationStatus::failed(ESTALE, "changed since the preview");
}

} // namespace quarvel
