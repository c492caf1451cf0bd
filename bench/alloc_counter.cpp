/*
 * Replaces the global allocation operators so that heap use can be counted. Both forms of operator
 * new end in Allocate or AllocateAligned, which raise one shared counter, print a call stack if
 * tracing is on, and take the memory from the C library. A caller reads the count before and after
 * a stretch of code and subtracts.
 */
#include "alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> allocations{0};
bool tracing = false;
// Printing a stack may itself call operator new and come back into Trace; this flag ends that
// recursion. It is per thread, so one thread's printing does not silence another's.
thread_local bool inTrace = false;

// The stack goes out through a plain write: printing it must not allocate in turn.
void Trace(std::size_t size) {
    if (!tracing || inTrace) return;
    inTrace = true;
    void* frames[32];
    const int depth = backtrace(frames, 32);
    char line[64];
    const int n = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    if (n > 0) (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(n));
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    inTrace = false;
}

void* Allocate(std::size_t size) {
    // Counted before the memory is requested, so a failed attempt counts too. Relaxed order is
    // enough for a plain total that guards no other data.
    allocations.fetch_add(1, std::memory_order_relaxed);
    Trace(size);
    // malloc(0) may return null, which would pass for a failure here, so an empty request asks for
    // one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Trace(size);
    const auto a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment for aligned_alloc: 100 bytes at 64 give 163 / 64 *
    // 64 = 128. A size of 0 stays 0 and takes one whole alignment unit below.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace benchsupport {
std::uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void TraceAllocations(bool on) {
    // The variable is looked up on the first call only; setting it later in the run has no effect.
    static const bool asked = std::getenv("TOLVAR_ALLOC_TRACE") != nullptr;
    if (on && asked) {
        void* warm[1];
        backtrace(warm, 1);  // the unwinder loads on first use, which allocates
    }
    tracing = on && asked;
}
}  // namespace benchsupport

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// Memory from malloc and from aligned_alloc both goes back through free, so every form of delete
// can be the same.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
