#pragma once

#include "engine/Confirmation.h"
#include "engine/RunObserver.h"

#include <string>

namespace quarvel {

// Whether a run changes a file whose old content cannot be kept for the
// undo, because the copies kept would pass their bound (RunJournal::keep).
// The command line goes on; the window asks first (Yes: this file; Yes to
// All: every such file; No: not this one; Cancel All: none of them). Each
// file changed so is recorded (OperationKind::NotKept), so that the log
// names every change the undo cannot reverse. Called on the run's thread.
class WithoutUndoData
{
public:
    // The action the window's question names (translated there).
    static constexpr const char* kAction =
        "Change file without keeping it for undo (the room for undo copies is used up)";

    // `ask`: the run's Confirmer, for the window; nullptr to go on unasked.
    WithoutUndoData(RunObserver& observer, Confirmer* ask) : m_observer(observer), m_ask(ask) {}

    // True to change the file at `path` without undo data.
    bool goOn(const std::string& path);

private:
    bool answer(const std::string& path);

    RunObserver& m_observer;
    Confirmer* m_ask;
    bool m_all = false;
    bool m_none = false;
};

} // namespace quarvel
