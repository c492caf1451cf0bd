#pragma once
// ButtonClickSound: asks the integer-keyed sound manager for the click sound (sound 0, a random
// clip) when its button is clicked; nothing while that manager has not started, which in this
// game is always.

#include "engine/core/component.h"
#include "engine/connection.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

namespace ZarnPlugin {

class ButtonClickSound : public engine::Component {
public:
    static constexpr int ClickSoundId = 0;

    engine::Ref<engine::Button> Button;

    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnClick();
    engine::ScopedConnection ClickEvents;
};

}  // namespace ZarnPlugin
