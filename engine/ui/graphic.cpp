/*
 * Works out which rectangle and root canvas a graphic belongs to, its final colour, and whether a
 * pointer hits it.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return AsRect(gameObject()); }

Canvas* Graphic::canvas() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rootCanvas() : nullptr;
}

Color Graphic::DrawColor() const {
    Color c = color * tint;
    // Only alpha takes the groups: 0.8 under groups of 0.5 and 0.5 draws at 0.2.
    c.a *= CanvasGroup::GetAlpha(gameObject());
    return c;
}

bool Graphic::Raycast(Vector2 screen) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    RectTransform* rt = rectTransform();
    // Without a rectangle or a root canvas a graphic cannot be hit.
    if (!rt || !canvas() || !rt->ContainsScreenPoint(screen)) return false;
    if (!RectMask2D::ClipsAllow(gameObject(), screen)) return false;
    return CanvasGroup::BlocksRaycasts(gameObject());
}

}  // namespace engine
