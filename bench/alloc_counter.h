#pragma once
// Heap allocations made by this process so far: the benchmarks replace the global operator new
// to count them, so a frame can be checked for allocating nothing.

#include <cstdint>

namespace benchsupport {

[[nodiscard]] std::uint64_t AllocationCount();

}  // namespace benchsupport
