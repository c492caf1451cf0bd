/*
 * Works out the screen rectangle that enabled masks leave visible and tells graphics when they
 * leave or re-enter it. ClipRectOf intersects the masks above an object, ClipsAllow tests a point
 * against the result, and VisibleRect adds the mask's own rectangle. PerformClipping passes that
 * rectangle down through CullBranch, which compares each watched graphic with its stored cullState
 * and raises the event on a change.
 */
#include "engine/ui/rect_mask_2d.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::fmax(a.x, b.x), y0 = std::fmax(a.y, b.y);
    const float x1 = std::fmin(a.x + a.w, b.x + b.w), y1 = std::fmin(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet would give a negative size, so it is held at zero: spans 0 to 10
    // and 20 to 30 give x0 = 20, x1 = 10 and width 0.
    return ScreenRect{x0, y0, std::fmax(0.f, x1 - x0), std::fmax(0.f, y1 - y0)};
}

// Touching edges do not overlap: a cell that has just slid out is culled.
bool Overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

std::optional<ScreenRect> RectMask2D::ClipRectOf(const GameObject& object) {
    std::optional<ScreenRect> clip;
    for (const GameObject* go = object.parent(); go; go = go->parent()) {
        const auto* mask = go->GetComponent<RectMask2D>();
        RectTransform* rt = AsRect(*go);
        // A disabled mask, or one on an object with a plain Transform, is passed over and does not
        // end the walk.
        if (!mask || !mask->enabled() || !rt) continue;
        const ScreenRect r = rt->GetScreenRect();
        clip = clip ? Intersect(*clip, r) : r;
    }
    return clip;
}

bool RectMask2D::ClipsAllow(const GameObject& object, Vector2 screen) {
    const auto clip = ClipRectOf(object);
    return !clip || clip->Contains(screen);
}

std::optional<ScreenRect> RectMask2D::VisibleRect() const {
    RectTransform* rt = AsRect(gameObject());
    if (!rt) return std::nullopt;
    const ScreenRect own = rt->GetScreenRect();
    const auto above = ClipRectOf(gameObject());
    return above ? Intersect(*above, own) : own;
}

void RectMask2D::PerformClipping() {
    if (!isActiveAndEnabled()) return;
    const auto visible = VisibleRect();
    if (!visible) return;
    const auto& children = gameObject().children();
    for (std::size_t i = 0; i < children.size(); ++i)  // a listener may add objects
        if (IsAlive(children[i])) CullBranch(*children[i], *visible);
}

void RectMask2D::CullBranch(const GameObject& object, const ScreenRect& visible) {
    if (!object.activeSelf()) return;
    if (const auto* nested = object.GetComponent<RectMask2D>(); nested && nested->enabled()) return;
    auto* graphic = object.GetComponent<Graphic>();
    if (graphic && graphic->enabled() && !graphic->onCullStateChanged.Empty()) {
        if (RectTransform* rt = AsRect(object)) {
            const bool bCulled = !Overlaps(rt->GetScreenRect(), visible);
            if (bCulled != graphic->cullState) {
                // Stored before the event is raised, so a listener that triggers another clipping
                // check finds the new state and is not called again for the same change.
                graphic->cullState = bCulled;
                graphic->onCullStateChanged.Raise(bCulled);
            }
        }
    }
    const auto& children = object.children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (IsAlive(children[i])) CullBranch(*children[i], visible);
}

}  // namespace engine
