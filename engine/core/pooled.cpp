#include "engine/core/pooled.h"

#include <array>

namespace engine::pooled {

namespace {

constexpr std::size_t Step = 32;
constexpr std::size_t Classes = MaxBlock / Step;

struct FreeBlock {
    FreeBlock* next;
};

// One list per size class and thread: a block given back on another thread joins that
// thread's list, which is still sound. The lists are plain pointers with nothing to destroy,
// so blocks given back while the program ends (by static objects) still find them.
thread_local std::array<FreeBlock*, Classes> heads{};

// With the address sanitizer on, blocks go straight back to the heap so that a use after
// release is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Reuse = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Reuse = false;
#else
constexpr bool Reuse = true;
#endif
#else
constexpr bool Reuse = true;
#endif

std::size_t ClassOf(std::size_t bytes) noexcept { return bytes == 0 ? 0 : (bytes - 1) / Step; }

}  // namespace

void* Take(std::size_t bytes) {
    if (!Reuse || bytes > MaxBlock) return ::operator new(bytes);
    FreeBlock*& head = heads[ClassOf(bytes)];
    if (FreeBlock* block = head) {
        head = block->next;
        return block;
    }
    return ::operator new((ClassOf(bytes) + 1) * Step);
}

void Give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (!Reuse || bytes > MaxBlock) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = heads[ClassOf(bytes)];
    head = ::new (block) FreeBlock{head};
}

}  // namespace engine::pooled
