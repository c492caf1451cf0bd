/*
 * Turns objects about their own or the world's axes, either continuously in proportion to elapsed
 * time or once in Start.
 */
#include "framework/scene/rotate.h"

#include "engine/random.h"
#include "engine/time/time.h"

namespace ZarnPlugin {

void Rotate::Start() {
    // Compared squared, so speeds below 0.00001 degrees per second count as zero.
    if (RotateSpeed.sqrMagnitude() < 1e-10f) SetEnabled(false);
}

void Rotate::Update() { transform().Rotate(RotateSpeed * engine::Time::deltaTime(), Space); }

void RotateOnStart::Start() {
    engine::Vector3 turn = Angles;
    if (bRandomBetween) {
        // Each axis draws separately: 90 gives 0 to 90, or -90 to 90 with negatives.
        const auto draw = [this](float angle) {
            return engine::Random::Range(bUseNegativesInRandom ? -angle : 0.f, angle);
        };
        turn = {draw(Angles.x), draw(Angles.y), draw(Angles.z)};
    }
    transform().Rotate(turn, Space);
}

}  // namespace ZarnPlugin
