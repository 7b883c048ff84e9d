// What the processor offers this process: the loader's AVX2 answer agrees
// with the processor's own, and the default number of jobs follows the
// processors the process may run on, not those the machine has.
#include "platform/CpuFeatures.h"

#include "platform/OnlineCpus.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quarvel::test {
namespace {

#if defined(__x86_64__)
TEST(CpuFeatures, Avx2AgreesWithTheProcessor)
{
    EXPECT_EQ(cpuHasAvx2(), __builtin_cpu_supports("avx2") != 0);
}
#endif

TEST(CpuFeatures, JobsFollowTheProcessorsAllowed)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // The first processor this process may run on (not always 0).
        cpu_set_t allowed;
        cpu_set_t one;
        CPU_ZERO(&one);
        int first = 0;
        if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
            while (first < CPU_SETSIZE - 1 && !CPU_ISSET(first, &allowed))
                ++first;
        CPU_SET(first, &one);
        const bool pinned = ::sched_setaffinity(0, sizeof one, &one) == 0;
        ::_exit(pinned && onlineCpuCount() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_GE(onlineCpuCount(), 1);
}

} // namespace
} // namespace quarvel::test
