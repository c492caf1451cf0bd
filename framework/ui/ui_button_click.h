#pragma once
// UIButtonClick: a base for button scripts. It listens to the button on its object while
// enabled; subclasses override OnButtonClick.

#include "engine/core/component.h"
#include "engine/connection.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

namespace ZarnPlugin {

class UIButtonClick : public engine::Component {
public:
    engine::Ref<engine::Button> MyButton;

    void Awake() override { OnAwakeRoutine(); }
    void OnEnable() override { OnEnableRoutine(); }
    void OnDisable() override { OnDisableRoutine(); }

    virtual void OnEnableRoutine();
    virtual void OnDisableRoutine();
    virtual void OnAwakeRoutine();
    virtual void OnButtonClick();

private:
    engine::ScopedConnection ClickEvents;
};

}  // namespace ZarnPlugin
