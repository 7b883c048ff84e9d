#pragma once

namespace quarvel {

// Whether the processor and the system let this program use AVX2. The
// answer comes from what the C library's loader found at start-up, so
// asking costs no CPUID instruction (one takes microseconds in a virtual
// machine, and the compiler's own check runs a dozen of them before main).
bool cpuHasAvx2();

} // namespace quarvel
