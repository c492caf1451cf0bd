/*
 * Animates a Transform through three kinds of tween core: a straight change of one channel, an
 * oscillation around the start value, and a walk along a curve. Each public function picks a
 * channel and settings and passes them to Make, which builds the core, sets it up and hands it to
 * TweenManager. The cores read the transform in Startup, not at creation, so a tween that waits
 * begins from wherever the transform is by then. Render then computes a value from that stored
 * start and writes it back.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/pooled.h"
#include "engine/core/transform.h"
#include "engine/random.h"
#include "engine/tween/path.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tween.h"

namespace engine {

namespace {

// Says which property a tween reads and writes. The two rotation channels work in Euler angles in
// degrees.
enum class Channel { Position, LocalPosition, LocalScale, Rotation, LocalRotation };

// One bit per axis, combined to tell Render which components a tween may change.
constexpr unsigned kX = 1, kY = 2, kZ = 4, kAll = kX | kY | kZ;

// Has to stay paired with Write: a value read from a channel is later written to the same one, in
// the same space and unit.
Vector3 Read(const Transform& t, Channel channel) {
    switch (channel) {
        case Channel::Position: return t.position();
        case Channel::LocalPosition: return t.localPosition;
        case Channel::LocalScale: return t.localScale;
        case Channel::Rotation: return t.eulerAngles();
        case Channel::LocalRotation: return t.localEulerAngles();
    }
    return {};
}

void Write(Transform& t, Channel channel, Vector3 v) {
    switch (channel) {
        case Channel::Position: t.SetPosition(v); break;
        case Channel::LocalPosition: t.localPosition = v; break;
        case Channel::LocalScale: t.localScale = v; break;
        case Channel::Rotation: t.SetEulerAngles(v); break;
        case Channel::LocalRotation: t.SetLocalEulerAngles(v); break;
    }
}

bool IsRotation(Channel channel) { return channel == Channel::Rotation || channel == Channel::LocalRotation; }

// The signed turn in (-180, 180] that takes one angle to another.
float ShortTurn(float degrees) {
    // A turn that is not finite becomes no turn at all.
    if (!std::isfinite(degrees)) return 0;
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 350 becomes -10, -190 becomes 170 and -180 becomes 180.
    float d = std::fmod(degrees, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

// Moves a channel in a straight line from its value at startup to an absolute or relative end, on
// all axes or some of them.
class TransformTween final : public tweening::TweenCore {
public:
    TransformTween(Transform& transform, Channel channel, Vector3 endValue, unsigned axes)
        : transform(&transform), channel(channel), endValue(endValue), axes(axes) {}

protected:
    bool Startup() override {
        start = Read(*transform, channel);
        // A relative end is an offset from the start. For a single-axis tween the other components
        // of end mean nothing, as Render leaves those axes out.
        end = relative ? start + endValue : endValue;
        // From 350 to 10 the end becomes 370, a turn of 20 through 360 and not 340 backwards.
        // Relative turns are left as given, so an offset of 720 spins twice.
        if (IsRotation(channel) && !relative)
            end = start + Vector3{ShortTurn(end.x - start.x), ShortTurn(end.y - start.y), ShortTurn(end.z - start.z)};
        change = end - start;
        return true;
    }

    void Render(float eased, int loop) override {
        // Incremental loops continue from where the last one ended: loop 2 at eased 0.5 gives
        // start + change * 2.5. Otherwise an eased value of exactly 1 writes end itself, because
        // start + change can be off by rounding.
        Vector3 v = loopType == LoopType::Incremental ? start + change * (eased + static_cast<float>(loop))
                    : eased == 1.f                    ? end
                                                      : start + change * eased;
        if (axes != kAll) {
            // The current value is read again on each render, so the axes outside the mask keep
            // what others wrote. An X and a Y tween can therefore run on one transform together.
            Vector3 now = Read(*transform, channel);
            if (axes & kX) now.x = v.x;
            if (axes & kY) now.y = v.y;
            if (axes & kZ) now.z = v.z;
            v = now;
        }
        Write(*transform, channel, v);
    }

private:
    // Not owned, and used by both Startup and Render, so the transform has to be alive whenever
    // either runs.
    Transform* transform;
    Channel channel;
    Vector3 endValue;
    unsigned axes;
    Vector3 start, end, change;
};

// Punches and shakes: offsets from the start value through a row of swing points, the first and
// the last at rest, eased from point to point so every turn is smooth.
class OscillationTween final : public tweening::TweenCore {
public:
    enum class Kind { Punch, Shake };

    // A negative vibrato counts as 0, which leads to the smallest swing count in Startup. spread
    // and fadeOut are stored as given, and spread is clamped where it is used.
    OscillationTween(Transform& transform, Channel channel, Kind kind, Vector3 strength, int vibrato, float spread,
                     bool fadeOut)
        : transform(&transform), channel(channel), kind(kind), strength(strength), vibrato(std::max(vibrato, 0)),
          spread(spread), fadeOut(fadeOut) {}

    void Release() override {
        TweenCore::Release();
        points.clear();
        points.shrink_to_fit();
    }

protected:
    bool Startup() override {
        start = Read(*transform, channel);
        // Kept beside the Euler start so that a rotation can return to the very quaternion it had.
        startRotation = transform->localRotation;
        const float wanted = static_cast<float>(vibrato) * duration;
        // The count is vibrato times duration, so 10 a second over 0.5 seconds gives 5. At least 2
        // are needed, since the fades divide by swings - 1 and one point has to lie between the
        // two at rest; the upper limit bounds the size of the table.
        swings = wanted >= 2.f ? static_cast<int>(std::min(wanted, 1000.f)) : 2;
        // Drawn once the swing count is known, and ahead of rendering, so Render gives the same
        // offset each time for the same eased value.
        if (kind == Kind::Shake) DrawShake();
        return true;
    }

    void Render(float eased, int /*loop*/) override {
        const Vector3 offset = Offset(eased);
        if (offset == Vector3{}) {
            // At rest: the exact start, a rotation included (no round trip through angles).
            if (channel == Channel::LocalRotation) transform->localRotation = startRotation;
            else Write(*transform, channel, start);
            return;
        }
        Write(*transform, channel, start + offset);
    }

private:
    // The value at swing point k, for 0 to swings. A punch is computed on demand while a shake
    // looks up its table.
    [[nodiscard]] Vector3 Swing(int k) const {
        if (k <= 0 || k >= swings) return {};
        if (kind == Kind::Shake) return points[static_cast<std::size_t>(k)];
        // Fades from 1 at the first swing towards rest. With 5 swings and full elasticity, points
        // 1 to 4 hold 1, -0.75, 0.5 and -0.25 of the strength; odd points go out along the punch,
        // even ones to the other side.
        const float decay = static_cast<float>(swings - k) / static_cast<float>(swings - 1);
        const float side = (k & 1) ? 1.f : -std::clamp(spread, 0.f, 1.f);
        return strength * (side * decay);
    }

    [[nodiscard]] Vector3 Offset(float eased) const {
        // Outside the open range from 0 to 1 the offset is zero, so an ease that overshoots rests
        // there. The negated test catches NaN too.
        if (!(eased > 0.f) || eased >= 1.f) return {};
        const float along = eased * static_cast<float>(swings);
        // The product can round up to swings itself; the cap keeps k + 1 within the table.
        const int k = std::min(static_cast<int>(along), swings - 1);
        const float s = along - static_cast<float>(k);
        // A half cosine has no slope at either end, so the motion slows into each swing point.
        // With 5 swings, eased 0.3 is 1.5 along: halfway between points 1 and 2, or 0.125 of a
        // full-elasticity punch.
        const float smooth = 0.5f * (1.f - std::cos(Mathf::PI * s));
        return Vector3::Lerp(Swing(k), Swing(k + 1), smooth);
    }

    // Angle a sets the direction in x and y, and b drives z on its own. Each shake takes 2 *
    // (swings - 1) numbers from the random source, so changing the count or order of draws changes
    // what later users of that source get.
    void DrawShake() {
        const float randomness = std::clamp(spread, 0.f, 180.f);
        // The extra entry and the zero fill put both ends at rest; the loop below fills only the
        // points between them.
        points.assign(static_cast<std::size_t>(swings) + 1, Vector3{});
        float a = Random::Range(0.f, 360.f);
        float b = Random::Range(0.f, 360.f);
        for (int k = 1; k < swings; ++k) {
            if (k > 1) {
                // Half a turn sends the next swing to the opposite side, and the random part bends
                // it away from there. Randomness 0 therefore shakes along one line in x and y.
                a += 180.f + Random::Range(-randomness, randomness);
                b += 180.f + Random::Range(-randomness, randomness);
            }
            // With 5 swings the fade runs 1, 0.75, 0.5, 0.25. Without fadeOut the strength holds
            // until the last stretch back to rest.
            const float fade = fadeOut ? static_cast<float>(swings - k) / static_cast<float>(swings - 1) : 1.f;
            points[static_cast<std::size_t>(k)] = Vector3{strength.x * std::cos(a * Mathf::Deg2Rad),
                                                          strength.y * std::sin(a * Mathf::Deg2Rad),
                                                          strength.z * std::cos(b * Mathf::Deg2Rad)} *
                                                  fade;
        }
    }

    Transform* transform;
    Channel channel;
    Kind kind;
    Vector3 strength;
    int vibrato;
    float spread;  // elasticity of a punch, randomness of a shake
    bool fadeOut;
    // Set again in Startup and at least 2 from then on, which Swing and Offset rely on.
    int swings = 2;
    Vector3 start;
    Quaternion startRotation;
    std::vector<Vector3> points;  // shake only
};

// Follows a CatmullRomPath built at startup, in world space or in the parent's space.
class PathTween final : public tweening::TweenCore {
public:
    PathTween(Transform& transform, std::vector<Vector3> waypoints, int resolution, bool local)
        : transform(&transform), waypoints(std::move(waypoints)), resolution(resolution), local(local) {}

    // Assigning empty values lets go of the waypoints and the sampled curve while the core itself
    // may live on.
    void Release() override {
        TweenCore::Release();
        waypoints = {};
        path = {};
    }

protected:
    bool Startup() override {
        std::vector<Vector3> points;
        points.reserve(waypoints.size() + 1);
        // The current position leads the list. A first waypoint at the same place is dropped by
        // the path, and without waypoints the path is this single point, so the transform stays
        // put.
        points.push_back(local ? transform->localPosition : transform->position());
        points.insert(points.end(), waypoints.begin(), waypoints.end());
        path = CatmullRomPath(std::move(points), resolution);
        return true;
    }

    void Render(float eased, int /*loop*/) override {
        // Eased values below 0 or above 1 hold the path's ends, so Back and Elastic do not
        // overshoot here. The loop number is ignored, so incremental loops retrace the same curve.
        const Vector3 at = path.PointAt(eased);
        if (local) transform->localPosition = at;
        else transform->SetPosition(at);
    }

private:
    Transform* transform;
    std::vector<Vector3> waypoints;
    int resolution;
    bool local;
    CatmullRomPath path;
};

// Passes the extra arguments on to the core's constructor, after the transform. Duration, target
// and binding are all set before Add, because the core is moved into the manager there.
template <class Core, class... A>
Tween Make(Transform& transform, float duration, A&&... args) {
    auto core = pooled::MakeShared<Core>(transform, std::forward<A>(args)...);
    core->duration = tweening::ValidSeconds(duration);
    core->SetTarget(&transform);
    core->Bind(transform);
    return TweenManager::Add(std::move(core));
}

Tween Move(Transform& t, Channel channel, Vector3 endValue, unsigned axes, float duration) {
    return Make<TransformTween>(t, duration, channel, endValue, axes);
}

// The elasticity becomes the spread of the oscillation. The final false has no effect on a punch,
// which fades in Swing regardless.
Tween Punch(Transform& t, Channel channel, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Make<OscillationTween>(t, duration, channel, OscillationTween::Kind::Punch, punch, vibrato, elasticity,
                                  false);
}

// Here the spread is the randomness in degrees, and fadeOut is read when the swing points are
// drawn.
Tween Shake(Transform& t, Channel channel, float duration, Vector3 strength, int vibrato, float randomness,
            bool fadeOut) {
    return Make<OscillationTween>(t, duration, channel, OscillationTween::Kind::Shake, strength, vibrato, randomness,
                                  fadeOut);
}

}  // namespace

Tween DOMove(Transform& t, Vector3 endValue, float duration) {
    return Move(t, Channel::Position, endValue, kAll, duration);
}
// The zeros for y and z are placeholders; the kX mask keeps them from being written. The other
// single-axis moves work the same way.
Tween DOMoveX(Transform& t, float endValue, float duration) {
    return Move(t, Channel::Position, {endValue, 0, 0}, kX, duration);
}
Tween DOMoveY(Transform& t, float endValue, float duration) {
    return Move(t, Channel::Position, {0, endValue, 0}, kY, duration);
}
Tween DOMoveZ(Transform& t, float endValue, float duration) {
    return Move(t, Channel::Position, {0, 0, endValue}, kZ, duration);
}
Tween DOLocalMove(Transform& t, Vector3 endValue, float duration) {
    return Move(t, Channel::LocalPosition, endValue, kAll, duration);
}
Tween DOLocalMoveX(Transform& t, float endValue, float duration) {
    return Move(t, Channel::LocalPosition, {endValue, 0, 0}, kX, duration);
}
Tween DOLocalMoveY(Transform& t, float endValue, float duration) {
    return Move(t, Channel::LocalPosition, {0, endValue, 0}, kY, duration);
}

Tween DOScale(Transform& t, Vector3 endValue, float duration) {
    return Move(t, Channel::LocalScale, endValue, kAll, duration);
}
// One number scales all three axes to the same value, whatever their proportions were at the
// start.
Tween DOScale(Transform& t, float endValue, float duration) {
    return Move(t, Channel::LocalScale, {endValue, endValue, endValue}, kAll, duration);
}

// The end is compared with the world angles, while DOLocalRotate compares it with the angles
// relative to the parent.
Tween DORotate(Transform& t, Vector3 endValue, float duration) {
    return Move(t, Channel::Rotation, endValue, kAll, duration);
}
Tween DOLocalRotate(Transform& t, Vector3 endValue, float duration) {
    return Move(t, Channel::LocalRotation, endValue, kAll, duration);
}

Tween DOPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::LocalPosition, punch, duration, vibrato, elasticity);
}
Tween DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::LocalScale, punch, duration, vibrato, elasticity);
}
// Runs on the local rotation, the one channel for which the oscillation restores the saved
// quaternion at rest.
Tween DOPunchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::LocalRotation, punch, duration, vibrato, elasticity);
}

Tween DOShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, Channel::LocalPosition, duration, strength, vibrato, randomness, fadeOut);
}
Tween DOShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, Channel::LocalScale, duration, strength, vibrato, randomness, fadeOut);
}
Tween DOShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, Channel::LocalRotation, duration, strength, vibrato, randomness, fadeOut);
}

// The last argument selects world positions; DOLocalPath passes true, so both the start and the
// waypoints are taken as local positions.
Tween DOPath(Transform& t, std::vector<Vector3> waypoints, float duration, int resolution) {
    return Make<PathTween>(t, duration, std::move(waypoints), resolution, false);
}
Tween DOLocalPath(Transform& t, std::vector<Vector3> waypoints, float duration, int resolution) {
    return Make<PathTween>(t, duration, std::move(waypoints), resolution, true);
}

}  // namespace engine
