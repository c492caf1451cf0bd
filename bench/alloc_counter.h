#pragma once
// Heap allocations made by this process so far: the benchmarks replace the global operator new
// to count them, so a frame can be checked for allocating nothing.

#include <cstdint>

namespace benchsupport {

[[nodiscard]] std::uint64_t AllocationCount();

// While on, and only when TOLVAR_ALLOC_TRACE is set, every allocation prints its call stack to
// stderr: how to find what a frame that should allocate nothing still allocates.
void TraceAllocations(bool on);

}  // namespace benchsupport
