#include "engine/ui/rect_mask_2d.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

std::optional<ScreenRect> RectMask2D::ClipRectOf(const GameObject& object) {
    std::optional<ScreenRect> clip;
    for (const GameObject* go = object.parent(); go; go = go->parent()) {
        const auto* mask = go->GetComponent<RectMask2D>();
        RectTransform* rt = AsRect(*go);
        if (!mask || !mask->enabled() || !rt) continue;
        const ScreenRect r = rt->GetScreenRect();
        if (!clip) {
            clip = r;
            continue;
        }
        const float x0 = std::fmax(clip->x, r.x), y0 = std::fmax(clip->y, r.y);
        const float x1 = std::fmin(clip->x + clip->w, r.x + r.w), y1 = std::fmin(clip->y + clip->h, r.y + r.h);
        clip = ScreenRect{x0, y0, std::fmax(0.f, x1 - x0), std::fmax(0.f, y1 - y0)};
    }
    return clip;
}

bool RectMask2D::ClipsAllow(const GameObject& object, Vector2 screen) {
    const auto clip = ClipRectOf(object);
    return !clip || clip->Contains(screen);
}

}  // namespace engine
