/*
 * Decides whether each operation goes ahead, asking the confirmer only while the run is
 * interactive and no Cancel All has been given.
 */
#include "engine/run/ConfirmationGate.h"

namespace quarvel {

ConfirmationGate::Decision ConfirmationGate::decide(const ConfirmationQuestion& question)
{
    if (m_cancelledAll)
        return {};
    if (!m_interactive)
        return {true, std::nullopt};
    switch (m_confirmer.confirm(question)) {
    case ConfirmResult::YesAll:
        // Clearing this lets every later call go ahead without asking.
        m_interactive = false;
        return {true, OperationKind::ConfirmAll};
    case ConfirmResult::CancelAll:
        m_cancelledAll = true;
        return {false, OperationKind::CancelAll};
    case ConfirmResult::Yes:
        return {true, std::nullopt};
    case ConfirmResult::No:
    default:
        return {};
    }
}

} // namespace quarvel
