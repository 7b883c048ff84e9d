/*
 * Decides, file by file, whether a file may be changed without undo data. With no Confirmer the
 * answer is always yes; otherwise the window is asked, and Yes to All or Cancel All settles every
 * later file. Each allowed change is reported to the observer as NotKept.
 */
#include "engine/journal/WithoutUndoData.h"

namespace quarvel {

bool WithoutUndoData::answer(const std::string& path)
{
    if (m_ask == nullptr || m_all)
        return true;
    if (m_none)
        return false;
    const ConfirmationQuestion question{kAction, path, std::nullopt};
    switch (m_ask->confirm(question)) {
    case ConfirmResult::YesAll:
        m_all = true;
        return true;
    case ConfirmResult::Yes:
        return true;
    case ConfirmResult::CancelAll:
        m_none = true;
        return false;
    case ConfirmResult::No:
        break;
    }
    return false;
}

bool WithoutUndoData::goOn(const std::string& path)
{
    if (!answer(path))
        return false;
    m_observer.operationDone({OperationKind::NotKept, path, {}, 0, OperationStatus::done()});
    return true;
}

} // namespace quarvel
