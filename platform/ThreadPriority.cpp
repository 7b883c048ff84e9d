#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quarvel {

void lowestPriorityForThisThread()
{
    // On Linux a thread id names one thread for setpriority; a failure only
    // leaves the thread at its priority.
    const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
    (void)::setpriority(PRIO_PROCESS, thread, 19);
}

} // namespace quarvel
