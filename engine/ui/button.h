#pragma once
// Button: raises onClick when clicked while interactable. A button that is not interactable
// still takes the click (its graphic is under the pointer) and does nothing with it.

#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // A click from code, under the same rule.
    void Press();
};

}  // namespace engine
