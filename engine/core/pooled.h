#pragma once
// Small blocks kept for reuse: what the frame makes and drops all the time (tweens, routine
// entries and frames) takes a block a finished one gave back instead of going to the heap.
// Blocks are never handed back to the system; the lists only grow to the busiest moment.

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace engine::pooled {

// Up to this many bytes come from the lists; bigger requests go to the heap.
inline constexpr std::size_t MaxBlock = 1024;

[[nodiscard]] void* Take(std::size_t bytes);
void Give(void* block, std::size_t bytes) noexcept;

template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}  // NOLINT: rebinding, as allocate_shared does
    [[nodiscard]] T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(Take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { Give(p, n * sizeof(T)); }
    template <class U>
    friend bool operator==(const Allocator&, const Allocator<U>&) noexcept {
        return true;
    }
};

// make_shared from the lists: the object and its count share one reused block.
template <class T, class... A>
[[nodiscard]] std::shared_ptr<T> MakeShared(A&&... args) {
    return std::allocate_shared<T>(Allocator<T>{}, std::forward<A>(args)...);
}

}  // namespace engine::pooled
