#pragma once
// LoopTweenAnimation: an authored tween on its own object that plays and pauses on request: the
// object swings by Offset from where it rests and back, without end. Paused, it holds still
// where it stands; played again, it goes on from there.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Tolvar {

class LoopTweenAnimation : public engine::Component {
public:
    engine::Vector3 Offset{0, 0.1f, 0};   // local move at the far end of a swing
    engine::Vector3 Rotation{0, 0, 0};    // local turn in degrees at the far end of a swing
    float Duration = 0.5f;                // one way
    engine::Ease Ease = engine::Ease::InOutSine;
    float Delay = 0;                      // before the first swing

    void DOPlay();
    void DOPause();
    [[nodiscard]] bool IsPlaying() const noexcept { return MoveTween.IsPlaying() || TurnTween.IsPlaying(); }

    void OnDestroy() override;

private:
    engine::Tween MoveTween;
    engine::Tween TurnTween;
};

}  // namespace Tolvar
