#pragma once
// ButtonAnimation: a pressed element squeezes a little and, released, springs back past its
// rest size. Dragging the pointer off a pressed element returns it to rest without the spring.
// The tweens run on unscaled time.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/pointer_handlers.h"
#include "engine/tween/tween.h"

namespace engine {
class Transform;
}

namespace ZarnPlugin {

class ButtonAnimation : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerUpHandler {
public:
    static constexpr float ExitReturnSec = 0.1f;

    float pressScalePerc = 0.95f;
    float pressDurationSec = 0.2f;
    float releaseScalePerc = 1.03f;
    float releaseDurationSec = 0.3f;
    bool bSetStartScale = false;
    engine::Vector3 startScale = engine::Vector3::one();
    engine::Ref<engine::Transform> transformToScale;  // the own transform when left unset
    bool isScaleUp = true;

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    virtual void PointerDown();
    virtual void PointerUp();
    void SetStartScale(engine::Vector3 scale) { _startScale = scale; }
    void KillTween();

    [[nodiscard]] engine::Vector3 StartScale() const { return _startScale; }
    [[nodiscard]] bool IsDown() const { return _isDown; }

private:
    void Track(engine::Tween tween);

    engine::Vector3 _startScale = engine::Vector3::one();
    engine::Tween _currentTween;
    bool _isDown = false;
    bool _isTweeningInProgress = false;
};

}  // namespace ZarnPlugin
