/*
 * Builds, combines and applies quaternion rotations, and turns them back into angles. A product a
 * * b applies b first and then a, and both Euler and eulerAngles rest on that order, so a change
 * to one must be matched in the other. The formulas expect unit quaternions, and no product
 * renormalizes its result.
 */
#include "engine/core/math.h"

namespace engine {

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Equals q * v * inverse(q) for a unit q, with fewer multiplications. A quarter turn about y, (0,
// 0.707, 0, 0.707), takes (0, 0, 1) to (1, 0, 0).
Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    if (forward.sqrMagnitude() < 1e-12f) return identity();
    const Vector3 f = forward.normalized();
    Vector3 r = Vector3::Cross(up, f);
    // An up that is zero or parallel to f gives no side direction, so a world axis stands in: up,
    // or right when f itself is nearly vertical.
    if (r.sqrMagnitude() < 1e-12f) r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::right(), f);
    r = r.normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // The rotation whose columns are r, u and f, as a quaternion.
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    // Each branch solves first for a component known to be large, since s is four times it and
    // divides the rest. Facing (0, 0, -1) gives trace -1 and takes the u.y branch: s = 4, result
    // (0, 1, 0, 0).
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.f + r.x - u.y - f.z) * 2.f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.f + u.y - r.x - f.z) * 2.f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.f + f.z - r.x - u.y) * 2.f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q;
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // Rotation about z first, then x, then y.
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
    const auto wrap = [](float deg) {
        float d = std::fmod(deg, 360.f);
        if (d < 0) d += 360.f;
        // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360, which must become 0.
        if (d >= 360.f) d -= 360.f;
        return d;
    };
    const float sinX = 2.f * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    // Here y and z turn about the same line, so z is set to 0 and y carries the whole turn.
    if (std::fabs(sinX) >= 0.9999f) {  // looking straight up or down
        ex = std::copysign(90.f, sinX);
        ey = std::atan2(2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z)) * Mathf::Rad2Deg * -1.f;
        ez = 0;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z)) * Mathf::Rad2Deg;
    }
    return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace engine
