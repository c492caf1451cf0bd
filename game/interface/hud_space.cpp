/*
 * Converts points between the board and a HUD canvas by way of a screen pixel: one side projects
 * its point to the screen, and the other turns that pixel back into a point of its own. Without a
 * main camera, or with a world-space canvas, a point comes back unchanged.
 */
#include "game/interface/hud_space.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace Tolvar::HudSpace {

engine::Vector3 BoardToCanvas(engine::Vector3 Board, const engine::Canvas& Canvas) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam || Canvas.renderMode == engine::Canvas::RenderMode::WorldSpace) return Board;
    const engine::Vector3 screen = cam->WorldToScreenPoint(Board);
    return Canvas.ScreenToWorld({screen.x, screen.y}, 0);
}

engine::Vector3 CanvasToBoard(engine::Vector3 OnCanvas, const engine::Canvas& Canvas) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam || Canvas.renderMode == engine::Canvas::RenderMode::WorldSpace) return OnCanvas;
    const engine::Vector2 screen = Canvas.WorldToScreen(OnCanvas);
    return cam->ScreenToBoardPoint(screen);
}

engine::Vector3 BoardPointUnder(const engine::Transform& Element) {
    // The root canvas decides the space; nested ones share it.
    const engine::Canvas* canvas = Element.GetComponentInParent<engine::Canvas>(true);
    // Each step searches from the parent of the canvas just found, because a search from the
    // canvas itself would find the same one again and never end.
    while (canvas && !canvas->isRootCanvas()) {
        const engine::Transform* above = canvas->transform().parent();
        canvas = above ? above->GetComponentInParent<engine::Canvas>(true) : nullptr;
    }
    return canvas ? CanvasToBoard(Element.position(), *canvas) : Element.position();
}

}  // namespace Tolvar::HudSpace
