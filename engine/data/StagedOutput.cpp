/*
 * Asks `stage` for the staged content and reports a decline as kDeclined.
 */
#include "engine/data/StagedOutput.h"

namespace quarvel {

Status StagedOutput::open()
{
    if (Status staged = m_stage(m_staged); !staged)
        return staged;
    return m_staged ? Status::ok() : Status::error(kDeclined);
}

} // namespace quarvel
