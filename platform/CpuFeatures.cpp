#include "platform/CpuFeatures.h"

#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>)
// The header is written for C: its _Bool is C++'s bool (GCC takes it as an
// extension, clang does not).
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#define QUARVEL_LOADER_CPU_FEATURES 1
#elif defined(__x86_64__)
#include <cpuid.h>
#endif

namespace quarvel {

bool cpuHasAvx2()
{
#if defined(QUARVEL_LOADER_CPU_FEATURES)
    // "Active" means usable: the processor has it and the system saves the
    // wide registers (AVX state enabled in XCR0).
    return CPU_FEATURE_ACTIVE(AVX2);
#elif defined(__x86_64__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & bit_OSXSAVE) == 0)
        return false;
    unsigned xcr0Low = 0, xcr0High = 0;
    __asm__("xgetbv" : "=a"(xcr0Low), "=d"(xcr0High) : "c"(0));
    if ((xcr0Low & 0x6) != 0x6) // SSE and AVX state saved
        return false;
    return __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) != 0 && (ebx & bit_AVX2) != 0;
#else
    return false;
#endif
}

} // namespace quarvel
