/*
 * Builds and prints items and combines their amounts with arithmetic that stops at the 32-bit
 * limits.
 */
#include "framework/items/item.h"

#include <fmt/format.h>

#include <limits>
#include <utility>

namespace ZarnPlugin {

namespace {
std::int32_t Clamp32(std::int64_t v) noexcept {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v < lo ? lo : (v > hi ? hi : v));
}
}  // namespace

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) noexcept {
    // One operand is widened before the addition, so the sum cannot overflow: 2147483647 + 1 is
    // computed in 64 bits and then cut back to 2147483647.
    return Clamp32(static_cast<std::int64_t>(a) + b);
}

std::int32_t SaturatingSub(std::int32_t a, std::int32_t b) noexcept {
    return Clamp32(static_cast<std::int64_t>(a) - b);
}

Item::Item(std::string TypeToSet, std::string UIDToSet, std::int32_t AmountToSet, std::int32_t MaxAmountToSet)
    : Type(std::move(TypeToSet)), UID(std::move(UIDToSet)), Amount(AmountToSet), MaxAmount(MaxAmountToSet) {}

std::string Item::ToString() const { return fmt::format("Item: {}/{} [{}/{}]", Type, UID, Amount, MaxAmount); }

Item operator+(const Item& a, const Item& b) {
    // The second operand's type and id are not compared or kept; the caller has to pass items that
    // belong together.
    return Item(a.Type, a.UID, SaturatingAdd(a.Amount, b.Amount), SaturatingAdd(a.MaxAmount, b.MaxAmount));
}

Item operator-(const Item& a, const Item& b) {
    return Item(a.Type, a.UID, SaturatingSub(a.Amount, b.Amount), SaturatingSub(a.MaxAmount, b.MaxAmount));
}

}  // namespace ZarnPlugin
