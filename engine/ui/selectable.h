#pragma once
// Selectable: the base of every control the player presses (button, toggle, slider). It knows
// whether it is interactable (its own flag and the canvas groups above), whether the pointer
// is over it or holding it, and tints its target graphic for that state.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/pointer_handlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // unscaled seconds
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // the Graphic on the same object when left unset

    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] SelectionState currentSelectionState() const;
    [[nodiscard]] bool isPointerInside() const noexcept { return pointerInside; }
    [[nodiscard]] bool isPointerDown() const noexcept { return pointerDown; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    bool pointerInside = false;
    bool pointerDown = false;

private:
    void ApplyState(bool instant);
    [[nodiscard]] Color StateColor(SelectionState state) const;

    // What the canvas groups above say, worked out again only when a group or the tree changed.
    mutable bool groupsAllow = true;
    mutable std::uint64_t groupsSeenParents = 0, groupsSeenFlags = 0;
    std::uint64_t graphicSoughtIn = 0;  // the object's components when targetGraphic was last looked for

    SelectionState shownState = SelectionState::Normal;
    Color fadeFrom = Color::white();
    Color fadeTo = Color::white();
    float fadeElapsed = 0;
    bool fading = false;
};

}  // namespace engine
