/*
 * Turns a box's local centre and size into world corners and depths through its transform, so hit
 * tests follow the object as it moves and scales.
 */
#include "engine/input/box_collider.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/input/quad.h"

namespace engine {

std::array<Vector2, 4> BoxCollider::WorldFace() const {
    const Transform& t = transform();
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    return {t.TransformPoint(center + Vector3{-hx, -hy, 0}).xy(), t.TransformPoint(center + Vector3{-hx, hy, 0}).xy(),
            t.TransformPoint(center + Vector3{hx, hy, 0}).xy(), t.TransformPoint(center + Vector3{hx, -hy, 0}).xy()};
}

namespace {
// side is -1 or 1: with center.z 0 and size.z 2 the faces lie at local z -1 and 1. Callers compare
// both, since a half turn swaps them.
float FaceZ(const BoxCollider& box, float side) {
    return box.transform().TransformPoint(box.center + Vector3{0, 0, side * box.size.z * 0.5f}).z;
}
}  // namespace

float BoxCollider::FrontZ() const { return std::fmin(FaceZ(*this, -1), FaceZ(*this, 1)); }
float BoxCollider::BackZ() const { return std::fmax(FaceZ(*this, -1), FaceZ(*this, 1)); }

bool BoxCollider::ContainsBoardPoint(Vector2 world) const { return QuadContains(WorldFace(), world); }

}  // namespace engine
