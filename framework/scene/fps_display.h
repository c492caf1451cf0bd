#pragma once
// FPSDisplay: the frame rate on a label, measured over a short interval of real time and
// coloured green, yellow or red by how smooth it is.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace ZarnPlugin {

class FPSDisplay : public engine::Component {
public:
    engine::Ref<engine::Text> TextLabel;  // the object's own label when not set
    float MeasureInterval = 0.5f;
    // Summed in double: a steady rate must not drift below its whole number by float rounding.
    double ElapsedTime = 0;
    std::int32_t FramesCount = 0;

    void Awake() override;
    void Update() override;
};

}  // namespace ZarnPlugin
