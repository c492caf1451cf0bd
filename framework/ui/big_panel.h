#pragma once
// BigPanel: a full-screen window that fades its canvas group in and out. On closing it stays
// active, only transparent.

#include "engine/connection.h"
#include "engine/core/object.h"
#include "framework/ui/panel.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine

namespace ZarnPlugin {

class BigPanel : public Panel {
public:
    static constexpr float FadeSec = 0.4f;

    engine::Ref<engine::CanvasGroup> CGroup;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Button> CloseButton;
    bool DeleteOnClose = false;

    [[nodiscard]] bool IsDeleteOnClose() const override { return DeleteOnClose; }

    void OnEnable() override;
    void OnDestroy() override;

    void OnShowStart() override;
    void OnShowFinish() override;
    void OnCloseStart() override;

private:
    engine::ScopedConnection CloseEvents;
};

}  // namespace ZarnPlugin
