#pragma once
// UIShowHideElement: slides and/or scales an interface element between a shown and a hidden
// pose. Show cancels a running hide; Hide lets a running show go on.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {
class RectTransform;
}

namespace ZarnPlugin {

// One show or hide of an element as the show-hide components run it: a move of the anchored
// position (from Jump when set) and/or a scale, with one duration, delay and ease.
struct ShowHideTween {
    bool bMove = false;
    const engine::Vector2* Jump = nullptr;
    engine::Vector2 Position;
    bool bScale = false;
    engine::Vector3 Scale;
    float Duration = 0.3f;
    float Delay = 0;
    engine::Ease Ease = engine::Ease::OutQuad;

    // Kills what runs on the element, activates it, starts the tweens.
    void RunShow(engine::RectTransform& rect) const;
    // Starts the tweens alongside whatever runs; each calls Done (when set) on completion.
    void RunHide(engine::RectTransform& rect, const std::function<void()>& Done) const;
};

class UIShowHideElement : public engine::Component {
public:
    engine::Ref<engine::RectTransform> ElementRect;  // the own rectangle when left unset
    bool bMove = false;
    engine::Vector2 HiddenPosition;
    engine::Vector2 ShownPosition;
    bool bScale = false;
    engine::Vector3 HiddenScale;
    engine::Vector3 ShownScale;
    float Duration = 0.3f;
    float Delay = 0;
    engine::Ease Ease = engine::Ease::OutQuad;
    bool DisableAfterHide = true;

    void Show(bool bFromHidden);
    void Hide(bool bFromShown);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace ZarnPlugin
