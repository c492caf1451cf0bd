/*
 * Fills the hooks of Panel with tweens: each start hook blocks input and starts the animation, and
 * the completion of one chosen tween calls the matching finish hook. When the part that carries
 * that tween is not set, a delayed call takes its place, so the finish hook is still reached.
 * Callbacks hold a Ref to the panel and do nothing once it is gone.
 */
#include "framework/ui/popup_panel.h"

#include "engine/core/game_object.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ZarnPlugin {

void PopupPanel::OnEnable() {
    // The connection outlives a disable, so a second enable must not add Close again.
    if (CloseEvents.Connected() || !CloseButton) return;
    CloseEvents = CloseButton->onClick.Add<&PopupPanel::Close>(this);
}

void PopupPanel::OnDestroy() {
    if (ScalableRect) engine::DOKill(*ScalableRect);
    if (Background) engine::DOKill(*Background);
    CloseEvents.Disconnect();
}

void PopupPanel::OnShowStart() {
    gameObject().SetActive(true);
    if (InnerCGroup) InnerCGroup->blocksRaycasts = false;
    if (Background) {
        Background->color.a = 0;
        engine::DOFade(*Background, BackgroundAlpha, BackgroundFadeInSec).SetUpdate(true);
    }
    const engine::Ref<PopupPanel> self(this);
    if (ScalableRect) {
        // The punch swings around the current scale, and an earlier close leaves the scale at (0,
        // 0, 1).
        ScalableRect->localScale = engine::Vector3::one();
        engine::DOPunchScale(*ScalableRect, {0.2f, 0.2f, 0}, ShowSec, 3, 1).SetUpdate(true).OnComplete([self] {
            if (self) self->OnShowFinish();
        });
    } else {
        engine::DOVirtual::DelayedCall(ShowSec, [self] {
            if (self) self->OnShowFinish();
        }, false).SetTarget(this);
    }
}

void PopupPanel::OnShowFinish() {
    if (InnerCGroup) InnerCGroup->blocksRaycasts = true;
    Panel::OnShowFinish();
}

void PopupPanel::OnCloseStart() {
    if (InnerCGroup) InnerCGroup->blocksRaycasts = false;
    // A punch still running would write the same scale as the shrink below.
    if (ScalableRect) engine::DOKill(*ScalableRect);
    const engine::Ref<PopupPanel> self(this);
    const auto finish = [self] {
        if (self) self->OnCloseFinish();
    };
    // The background ends the close, not the window: the shrink takes 0.4 s and the fade 0.6 s, so
    // the window has gone before OnCloseFinish runs.
    if (Background) {
        engine::DOFade(*Background, 0, BackgroundFadeOutSec).SetUpdate(true).OnComplete(finish);
    } else {
        // Without a background nothing would end the close: it ends after the show's time.
        engine::DOVirtual::DelayedCall(ShowSec, finish, true).SetTarget(this);
    }
    if (ScalableRect)
        engine::DOScale(*ScalableRect, engine::Vector3{0, 0, 1}, ShrinkSec).SetEase(engine::Ease::InBack).SetUpdate(true);
    Panel::OnCloseStart();
}

void PopupPanel::OnCloseFinish() {
    if (!DeleteOnClose) gameObject().SetActive(false);
    Panel::OnCloseFinish();
}

}  // namespace ZarnPlugin
