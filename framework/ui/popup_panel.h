#pragma once
// PopupPanel: the animated pop-up window: a dimmed background fades in while the window
// punches in, and on closing the window shrinks out while the background fades away. All of it
// runs on unscaled time, so pop-ups play while the game's time scale is changed.

#include "engine/connection.h"
#include "engine/core/object.h"
#include "framework/ui/panel.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

namespace ZarnPlugin {

class PopupPanel : public Panel {
public:
    static constexpr float BackgroundFadeInSec = 0.3f;
    static constexpr float ShowSec = 0.5f;
    static constexpr float BackgroundFadeOutSec = 0.6f;
    static constexpr float ShrinkSec = 0.4f;

    engine::Ref<engine::CanvasGroup> InnerCGroup;
    engine::Ref<engine::RectTransform> ScalableRect;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Button> CloseButton;
    bool DeleteOnClose = true;
    float BackgroundAlpha = 0.82f;

    [[nodiscard]] bool IsDeleteOnClose() const override { return DeleteOnClose; }

    void OnEnable() override;
    void OnDestroy() override;

    void OnShowStart() override;
    void OnShowFinish() override;
    void OnCloseStart() override;
    void OnCloseFinish() override;

private:
    engine::ScopedConnection CloseEvents;
};

}  // namespace ZarnPlugin
