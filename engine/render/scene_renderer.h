#pragma once
// One picture of the scene: the main camera's background, the board's sprites by sorting order
// and depth, world-space canvases over the board, then screen-space canvases on top.

namespace engine {

class Canvas2D;

class SceneRenderer {
public:
    static void Draw(Canvas2D& canvas);
};

}  // namespace engine
