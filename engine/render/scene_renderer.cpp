#include "engine/render/scene_renderer.h"

#include "engine/camera/camera.h"
#include "engine/render/canvas2d.h"

namespace engine {

void SceneRenderer::Draw(Canvas2D& canvas) {
    const Camera* camera = Camera::main();
    canvas.BeginFrame(camera ? camera->backgroundColor : Color::black());
}

}  // namespace engine
