/*
 * Runs a panel's opening and closing in two halves, a start and a finish, joined by a scale tween
 * or, without a scalable rect, by a timer. Both starts turn touches off in the inner group, and
 * only OnShowFinish turns them on again. After a close, FinishPanelClose removes or hides the
 * object.
 */
#include "game/interface/ui_panel_big.h"

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Tolvar {

void FinishPanelClose(ZarnPlugin::Panel& panel, bool bDeleteOnClose) {
    engine::GameObject& go = panel.gameObject();
    if (!bDeleteOnClose) {
        go.SetActive(false);
        return;
    }
    // ReleaseInstance destroys what the loader made; anything else is destroyed here.
    if (!engine::Assets::ReleaseInstance(&go)) engine::Destroy(&go);
}

void UIPanelBig::OnDestroy() {
    // Ends a tween still scaling the rect when the panel is destroyed midway.
    if (ScalableRect) engine::DOKill(*ScalableRect);
}

void UIPanelBig::OnShowStart() {
    gameObject().SetActive(true);
    if (InnerCGroup) InnerCGroup->blocksRaycasts = false;
    if (ScalableRect) {
        // The callback runs later, when the panel may be gone; testing the Ref keeps it from
        // calling into a destroyed panel.
        const engine::Ref<UIPanelBig> self(this);
        ScalableRect->localScale = engine::Vector3::zero();
        engine::DOScale(*ScalableRect, 1.f, ScaleSec).SetUpdate(true).OnComplete([self] {
            if (self) self->OnShowFinish();
        });
    } else {
        Invoke<&UIPanelBig::OnShowFinish>(NoRectSec);
    }
    Panel::OnShowStart();
}

void UIPanelBig::OnShowFinish() {
    Panel::OnShowFinish();
    if (InnerCGroup) InnerCGroup->blocksRaycasts = true;
}

void UIPanelBig::OnCloseStart() {
    if (InnerCGroup) InnerCGroup->blocksRaycasts = false;
    if (ScalableRect) {
        const engine::Ref<UIPanelBig> self(this);
        engine::DOScale(*ScalableRect, 0.f, ScaleSec).SetUpdate(true).OnComplete([self] {
            if (self) self->OnCloseFinish();
        });
    } else {
        // Nothing else would end the close: it ends after the show's own time.
        Invoke<&UIPanelBig::OnCloseFinish>(NoRectSec);
    }
    Panel::OnCloseStart();
}

void UIPanelBig::OnCloseFinish() {
    // The base goes first: FinishPanelClose may destroy this object, so nothing should follow it.
    Panel::OnCloseFinish();
    FinishPanelClose(*this, DeleteOnClose);
}

}  // namespace Tolvar
