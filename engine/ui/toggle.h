#pragma once
// Toggle: a check box; a click flips isOn, shows or hides its graphic and raises onValueChanged.

#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;  // the check mark
    Event<bool> onValueChanged;

    [[nodiscard]] bool isOn() const noexcept { return on; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnEnable() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void ShowGraphic();
    bool on = true;
};

}  // namespace engine
