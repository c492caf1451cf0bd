#pragma once
// Tween shortcuts on a Transform, which is their target: moves, scale, rotation, punches,
// shakes and paths. Punches and shakes work on the local placement and end exactly at rest.

#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

Tween DOMove(Transform& transform, Vector3 endValue, float duration);
Tween DOMoveX(Transform& transform, float endValue, float duration);
Tween DOMoveY(Transform& transform, float endValue, float duration);
Tween DOMoveZ(Transform& transform, float endValue, float duration);
Tween DOLocalMove(Transform& transform, Vector3 endValue, float duration);
Tween DOLocalMoveX(Transform& transform, float endValue, float duration);
Tween DOLocalMoveY(Transform& transform, float endValue, float duration);

Tween DOScale(Transform& transform, Vector3 endValue, float duration);
Tween DOScale(Transform& transform, float endValue, float duration);

// Euler angles in degrees, the short way round on each axis.
Tween DORotate(Transform& transform, Vector3 endValue, float duration);
Tween DOLocalRotate(Transform& transform, Vector3 endValue, float duration);

// Swings out by `punch` and back, `vibrato` swings a second, each losing strength; elasticity 0
// swings only between rest and the punch, 1 as far to the other side. Vibrato 0: one swing.
Tween DOPunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Random offsets within `strength` on each axis, drawn from the engine's random source when the
// shake starts; randomness (0 to 180 degrees) bends each new direction away from the opposite
// of the last; fadeOut shrinks them towards the end.
Tween DOShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);
Tween DOShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);

// A Catmull-Rom curve in world space from the position at the start through every waypoint
// (a first waypoint at the start position is the start), at constant speed.
Tween DOPath(Transform& transform, std::vector<Vector3> waypoints, float duration, int resolution = 10);
// The same in the parent's space: from the local position through waypoints taken as local
// positions, so the path travels with the parent.
Tween DOLocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration, int resolution = 10);

}  // namespace engine
