/*
 * Implements the non-template helpers: scalar formatting, object destruction, a screen test, a
 * search of the transform tree, plane angles and random draws. They keep no state of their own,
 * though the random ones draw from the engine's shared generator. The header's TextForm ends in
 * the ScalarText overloads, and CustomDestroy hands each live object to one of two pool helpers.
 */
#include "framework/core/extension_methods.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/pool/pool_extension_methods.h"
#include "framework/pool/pool_object.h"

namespace ZarnPlugin {

namespace detail {

std::string ScalarText(bool value) { return fmt::format("{}", value); }
std::string ScalarText(char value) { return fmt::format("{}", value); }
// TextForm widens signed and unsigned integers to these two long long overloads, so narrower types
// need none.
std::string ScalarText(long long value) { return fmt::format("{}", value); }
std::string ScalarText(unsigned long long value) { return fmt::format("{}", value); }
std::string ScalarText(float value) { return fmt::format("{}", value); }
std::string ScalarText(double value) { return fmt::format("{}", value); }
std::string ScalarText(long double value) { return fmt::format("{}", value); }

}  // namespace detail

void ExtensionMethods::CustomDestroy(engine::GameObject* GO) {
    if (!engine::IsAlive(GO)) return;
    const auto* pooled = GO->GetComponent<PoolObject>();
    // A PoolObject component alone is not enough: without a PoolID of at least 0 and a tag, the
    // object takes the unpooled path.
    if (pooled && pooled->PoolID >= 0 && !pooled->PoolTag.empty()) PoolExtensionMethods::PoolDestroy(GO);
    else PoolExtensionMethods::ADestroy(GO);
}

bool ExtensionMethods::IsOnScreen(const engine::Camera* Cam, engine::Vector3 WolrdPos, float WidthOffset,
                                  float HeightOffset) {
    if (!engine::IsAlive(Cam)) return false;
    const engine::Vector3 p = Cam->WorldToScreenPoint(WolrdPos);
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    // The edges themselves count as outside: with no offset x = 0 fails, while with an offset of
    // 10 x = -5 passes.
    return -WidthOffset < p.x && p.x < width + WidthOffset && -HeightOffset < p.y && p.y < height + HeightOffset;
}

engine::Transform* ExtensionMethods::FindTransform(engine::Transform* T, std::string_view Name) {
    if (Name.empty() || !engine::IsAlive(T)) return nullptr;
    if (T->gameObject().name == Name) return T;
    // Each child's whole subtree is searched before its next sibling, so a deep match can win over
    // a shallower one further along.
    for (int i = 0; i < T->childCount(); ++i)
        if (engine::Transform* found = FindTransform(T->GetChild(i), Name)) return found;
    return nullptr;
}

engine::Vector2 ExtensionMethods::Rotate(engine::Vector2 Vec, float Degrees) {
    // The factor is pi / 180. Turning (1, 0) by 90 gives (0, 1), up to rounding.
    const float radians = Degrees * 0.017453292f;
    const float cos = std::cos(radians);
    const float sin = std::sin(radians);
    return {Vec.x * cos - Vec.y * sin, Vec.y * cos + Vec.x * sin};
}

float ExtensionMethods::Angle(engine::Vector2 Vec) {
    // Passing x first puts zero on +y: (1, 0) gives 90, and (-1, 0) gives -90, which the next line
    // lifts to 270.
    const float degrees = std::atan2(Vec.x, Vec.y) * 57.29578f;
    return Vec.x < 0 ? degrees + 360.f : degrees;
}

std::vector<int> ExtensionMethods::RndNums(int Min, int Max, int Amount) {
    std::vector<int> out;
    if (Min >= Max) return out;
    // Computed in 64 bits because the span from INT_MIN to INT_MAX does not fit an int.
    const std::int64_t range = static_cast<std::int64_t>(Max) - Min;
    if (Amount == range) {
        out.reserve(static_cast<std::size_t>(range));
        for (std::int64_t v = Min; v < Max; ++v) out.push_back(static_cast<int>(v));
        return out;
    }
    if (Amount > range || Amount <= 0) return out;
    // Exactly Amount numbers, each new one kept in the order it came up.
    std::unordered_set<int> drawn;
    out.reserve(static_cast<std::size_t>(Amount));
    // Repeats are thrown away and drawn again, so draws grow as Amount nears the range. The checks
    // above leave more distinct values than are needed, so the loop can finish.
    while (static_cast<int>(out.size()) < Amount) {
        const int v = engine::Random::Range(Min, Max);
        if (drawn.insert(v).second) out.push_back(v);
    }
    return out;
}

int ExtensionMethods::RandomNear(int Value, int Delta) {
    const auto clampToInt = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
    };
    // The sums are made in 64 bits and then clamped, so extreme values cannot overflow. Value 5
    // with Delta 2 gives lo 3 and hi 7, a result of 3 to 6; Value 0 with Delta 0 gives 1 and 2, so
    // 1.
    const int lo = clampToInt(std::max<std::int64_t>(1, static_cast<std::int64_t>(Value) - Delta));
    const int hi = clampToInt(std::max<std::int64_t>(2, static_cast<std::int64_t>(Value) + Delta));
    // Value 5 with Delta 0 lands here, as both bounds are 5.
    if (lo >= hi) return lo;  // an empty range has only its start
    return engine::Random::Range(lo, hi);
}

engine::Vector3 ExtensionMethods::NearInCircleRaidus(engine::Vector3 InitialPos, float Radius) {
    const float angle = engine::Random::Range(0.f, 2.f * engine::Mathf::PI);
    // Half the radius encloses a quarter of the area, and the root matches that: a draw of 0.25
    // becomes 0.5.
    const float r = std::sqrt(engine::Random::value());  // uniform over the area, not the radius
    return {InitialPos.x + std::cos(angle) * r * Radius, InitialPos.y + std::sin(angle) * r * Radius, InitialPos.z};
}

}  // namespace ZarnPlugin
