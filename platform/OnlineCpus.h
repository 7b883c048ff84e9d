#pragma once

namespace quarvel {

// The processors this process may run on (at least 1): the default number
// of a run's jobs.
int onlineCpuCount();

} // namespace quarvel
