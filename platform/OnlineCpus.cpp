#include "platform/OnlineCpus.h"

#include <sched.h>
#include <unistd.h>

namespace quarvel {

int onlineCpuCount()
{
    // The processors this process may run on (a taskset or a container's
    // limit counts), in one call; the online count where that fails.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int allowed = CPU_COUNT(&set);
        if (allowed >= 1)
            return allowed;
    }
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online < 1 ? 1 : static_cast<int>(online);
}

} // namespace quarvel
