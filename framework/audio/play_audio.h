#pragma once
// PlayAudio: plays a sound id when its object is enabled, disabled or its button clicked. With
// bOnScreenOnly it keeps quiet while its object is off screen.

#include <string>

#include "engine/core/component.h"
#include "engine/connection.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

namespace ZarnPlugin {

class PlayAudio : public engine::Component {
public:
    std::string OnEnableSound;
    std::string OnDisableSound;
    std::string OnClickSound;
    bool bOnScreenOnly = false;

    void OnEnable() override;
    void OnDisable() override;

    void Play(const std::string& ID) const;

private:
    void Button_OnClick();

    engine::ScopedConnection ClickEvents;
};

}  // namespace ZarnPlugin
