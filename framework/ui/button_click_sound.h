#pragma once
// ButtonClickSound: asks the integer-keyed sound manager for the click sound when its button is
// clicked. This game never starts that manager, so the click is silent.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

namespace ZarnPlugin {

class ButtonClickSound : public engine::Component {
public:
    // The integer-keyed manager's PlaySound(sound, random clip); unset while it does not run.
    static inline std::function<void(int)> PlayIndexedSound;

    engine::Ref<engine::Button> Button;

    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnClick();
    bool bBound = false;
};

}  // namespace ZarnPlugin
