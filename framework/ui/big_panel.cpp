/*
 * Fades a panel in and out and takes clicks only while it is fully shown. Each fade's completion
 * calls the base finish step, which releases the flags that block Show and Close; without a canvas
 * group the finish runs at once.
 */
#include "framework/ui/big_panel.h"

#include "engine/core/game_object.h"
#include "engine/tween/dotween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

namespace ZarnPlugin {

void BigPanel::OnEnable() {
    // A repeated enable must not subscribe Close twice.
    if (CloseEvents.Connected() || !CloseButton) return;
    CloseEvents = CloseButton->onClick.Add<&BigPanel::Close>(this);
}

void BigPanel::OnDestroy() {
    if (CGroup) engine::DOKill(*CGroup);
    CloseEvents.Disconnect();
}

void BigPanel::OnShowStart() {
    gameObject().SetActive(true);
    // The completion checks this reference because the panel may be gone when the fade ends.
    const engine::Ref<BigPanel> self(this);
    if (!CGroup) {
        OnShowFinish();
        return;
    }
    CGroup->blocksRaycasts = false;
    CGroup->alpha = 0;
    engine::DOFade(*CGroup, 1, FadeSec).OnComplete([self] {
        if (self) self->OnShowFinish();
    });
}

void BigPanel::OnShowFinish() {
    if (CGroup) CGroup->blocksRaycasts = true;
    Panel::OnShowFinish();
}

void BigPanel::OnCloseStart() {
    const engine::Ref<BigPanel> self(this);
    if (CGroup) {
        CGroup->blocksRaycasts = false;
        engine::DOFade(*CGroup, 0, FadeSec).OnComplete([self] {
            if (self) self->Panel::OnCloseFinish();
        });
    }
    // The close-start callback runs as the fade begins, not after it.
    Panel::OnCloseStart();
    if (!CGroup) Panel::OnCloseFinish();
}

}  // namespace ZarnPlugin
