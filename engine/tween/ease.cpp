/*
 * Turns a tween's time fraction into an eased fraction through one switch in ApplyEase, with no
 * state kept between calls. The bounce and elastic curves go through helpers that their in, out
 * and in-out cases share; the others are computed in place. An in-out case that splits does so at
 * t = 0.5: it squeezes the in curve into the lower half and the out curve into the upper, so both
 * pieces have to meet at 0.5.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {

namespace {

// With this value InBack dips to about -0.1 near t = 0.42 before it rises, and OutBack mirrors
// that by peaking at about 1.1.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kHalfPi = Mathf::PI * 0.5f;
constexpr float kTwoPi = Mathf::PI * 2.f;

// Four parabolas of equal steepness, shifted so that neighbours meet at 1. At t = 1 / 2.75 the
// first gives 7.5625 / 7.5625 = 1 and the second 7.5625 * (0.5 / 2.75)^2 + 0.75 = 0.25 + 0.75 = 1.
// Changing one constant alone opens a jump.
float OutBounce(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Amplitude 1; the period is 0.3 of the tween (0.45 for in-out), as the classic set has it.
float InElastic(float t, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // A quarter period of phase puts the sine at its extreme when the shifted t is 0, so the curve
    // runs into 1 without a jump.
    const float s = period / 4.f;
    t -= 1;
    return -(std::pow(2.f, 10.f * t) * std::sin((t - s) * kTwoPi / period));
}

// Equals 1 - InElastic(1 - t): the swing is full at the start and decays. At t = 1 a swing of up
// to 2^-10 would be left, which the early return cuts off.
float OutElastic(float t, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * kTwoPi / period) + 1.f;
}

}  // namespace

float ApplyEase(Ease ease, float t) noexcept {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(Mathf::PI * t) - 1.f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.f * t * t;
            return -2.f * t * t + 4.f * t - 1.f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.f;
            return u * u * u + 1.f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            // u runs from -1 to 0 over the upper half. At t = 0.75 it is -0.5, which gives 0.5 *
            // -0.125 + 1 = 0.9375.
            const float u = 2.f * t - 2.f;
            return 0.5f * u * u * u + 1.f;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.f;
            return 1.f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.f * t * t * t * t;
            // u runs from -0.5 to 0 here, hence the factor 8: 8 * u^4 is 0.5 * (2u)^4.
            const float u = t - 1.f;
            return 1.f - 8.f * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.f;
            return u * u * u * u * u + 1.f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.f * t * t * t * t * t;
            const float u = 2.f * t - 2.f;
            return 0.5f * u * u * u * u * u + 1.f;
        }
        // The exponential curves never reach their ends on their own; pin them.
        case Ease::InExpo: return t <= 0 ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
        case Ease::OutExpo: return t >= 1 ? 1.f : 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            if (t < 0.5f) return 0.5f * std::pow(2.f, 20.f * t - 10.f);
            return 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
        // The fmax keeps a t slightly past 1 from taking the root of a negative number; the result
        // is then 1, not NaN.
        case Ease::InCirc: return 1.f - std::sqrt(std::fmax(0.f, 1.f - t * t));
        case Ease::OutCirc: {
            const float u = t - 1.f;
            return std::sqrt(std::fmax(0.f, 1.f - u * u));
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.f - std::sqrt(std::fmax(0.f, 1.f - 4.f * t * t)));
            const float u = 2.f * t - 2.f;
            return 0.5f * (std::sqrt(std::fmax(0.f, 1.f - u * u)) + 1.f);
        }
        case Ease::InElastic: return InElastic(t, 0.3f);
        case Ease::OutElastic: return OutElastic(t, 0.3f);
        case Ease::InOutElastic:
            if (t < 0.5f) return 0.5f * InElastic(2.f * t, 0.45f);
            return 0.5f * OutElastic(2.f * t - 1.f, 0.45f) + 0.5f;
        case Ease::InBack: return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.f;
            return u * u * ((kBackOvershoot + 1.f) * u + kBackOvershoot) + 1.f;
        }
        case Ease::InOutBack: {
            // Halving the height of each half would halve the overshoot as well. The larger s
            // doubles it to about 0.2 first, so about 0.1 remains.
            const float s = kBackOvershoot * 1.525f;
            if (t < 0.5f) {
                const float u = 2.f * t;
                return 0.5f * (u * u * ((s + 1.f) * u - s));
            }
            const float u = 2.f * t - 2.f;
            return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
        }
        case Ease::InBounce: return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.f - OutBounce(1.f - 2.f * t));
            return 0.5f * OutBounce(2.f * t - 1.f) + 0.5f;
    }
    // Reached only by a value that is no enumerator, which then plays as linear.
    return t;
}

}  // namespace engine
