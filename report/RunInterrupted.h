#pragma once

#include "engine/RunObserver.h"

#include <functional>

namespace quarvel {

// Asks whether the command line received a stop signal. The signal may come
// after the run last asked its stop request (during the last operation or
// the flush); the run is reported as interrupted all the same.
using StopSignalled = std::function<bool()>;

// Whether the printers report the run as interrupted.
inline bool runInterrupted(const RunSummary& summary, const StopSignalled& signalled)
{
    return summary.interrupted || (signalled && signalled());
}

} // namespace quarvel
