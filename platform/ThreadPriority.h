#pragma once

namespace quarvel {

// Gives the calling thread (only it) the lowest scheduling priority, so that
// work done on the side takes only time the rest of the program leaves.
void lowestPriorityForThisThread();

} // namespace quarvel
