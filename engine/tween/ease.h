#pragma once
// The standard Penner eases: f(0) = 0 and f(1) = 1 for every one of them; Back and Elastic
// overshoot in between.

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// t is the fraction of the tween's time in [0, 1].
[[nodiscard]] float ApplyEase(Ease ease, float t) noexcept;

}  // namespace engine
