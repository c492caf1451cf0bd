#pragma once
// UIShowHideElement: slides and/or scales an interface element between a shown and a hidden
// pose. Show cancels a running hide; Hide lets a running show go on.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {
class RectTransform;
}

namespace ZarnPlugin {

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
