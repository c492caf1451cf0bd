#pragma once
// UIPanelBig: the base of the game's full-screen panels. The window grows in and shrinks out on
// unscaled time while its content ignores touches; a closed panel is released and destroyed,
// or only switched off when it is kept in the scene.

#include "engine/core/object.h"
#include "framework/ui/panel.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Tolvar {

class UIPanelBig : public ZarnPlugin::Panel {
public:
    static constexpr float ScaleSec = 0.2f;
    static constexpr float NoRectSec = 0.25f;

    engine::Ref<engine::CanvasGroup> InnerCGroup;
    engine::Ref<engine::RectTransform> ScalableRect;
    bool DeleteOnClose = true;

    [[nodiscard]] bool IsDeleteOnClose() const override { return DeleteOnClose; }

    void OnShowStart() override;
    void OnShowFinish() override;
    void OnCloseStart() override;
    void OnCloseFinish() override;
    void OnDestroy() override;
};

// What both bases do once a close has ended: a spawned panel goes back to the loader and is
// destroyed, a scene panel is switched off.
void FinishPanelClose(ZarnPlugin::Panel& panel, bool bDeleteOnClose);

}  // namespace Tolvar
