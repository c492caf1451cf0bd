#pragma once
// One picture of the scene: the main camera's background, the board's sprites back to front
// (see sprite_renderer.h), world-space canvases over the board, then screen-space canvases on
// top (see ui/canvas.h), each canvas in hierarchy order.

namespace engine {

class Canvas2D;

class SceneRenderer {
public:
    static void Draw(Canvas2D& canvas);
};

}  // namespace engine
