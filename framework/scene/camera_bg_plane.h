#pragma once
// CameraBGPlane: a background quad that fills the camera's view far behind everything, one
// vertex colour channel a corner, for a four-corner gradient material.

#include <memory>

#include "engine/core/component.h"

namespace engine {
struct Material;
}

namespace ZarnPlugin {

class CameraBGPlane : public engine::Component {
public:
    std::shared_ptr<engine::Material> BGPlaneMat;
    bool bOrtho = false;
    float Scale = 0;  // above 0: the plane's scale on every axis

    void Awake() override;
    void InitBackground();
};

}  // namespace ZarnPlugin
