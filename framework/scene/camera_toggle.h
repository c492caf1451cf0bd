#pragma once
// CameraToggle: a camera object that stays on only while its camera is the main one.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace ZarnPlugin {

class CameraToggle : public engine::Component {
public:
    engine::Ref<engine::Camera> CamComp;

    void Awake() override;
    void Start() override;
};

}  // namespace ZarnPlugin
