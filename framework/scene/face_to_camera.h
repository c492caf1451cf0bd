#pragma once
// FaceToCamera: a billboard. After every frame's updates the object turns the way the main
// camera looks.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace ZarnPlugin {

class FaceToCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> FaceToMe;

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace ZarnPlugin
