/*
 * Counts handler ids up from 1, because Event treats 0 as none.
 */
#include "engine/event.h"

#include <atomic>

namespace engine::detail {

std::uint64_t NextEventTokenId() noexcept {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine::detail
