#pragma once
// The "Main" scene's cameras: the rendering camera with its brain, the playing and the final
// virtual cameras, the drag that scrolls the board and the camera control.

namespace engine {
class GameObject;
}

namespace Tolvar::Content {

// Builds the rig as a child "Cameras" of parent. Call it inside the scene's builder, so the
// components wake once the tree is complete.
void BuildCameraRig(engine::GameObject& parent);

}  // namespace Tolvar::Content
