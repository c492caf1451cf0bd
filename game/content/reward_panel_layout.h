#pragma once
// What the slot-machine and box panels add to the shared layout blocks: plain plates, the
// cream card of a pop-up, and a two-look button with its colour sets.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/text_anchor.h"
#include "game/content/ui_layout.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Outline;
class RectTransform;
class Text;
}  // namespace engine

namespace Tolvar {
class UIButtonState;
}

namespace Tolvar::Content::Layout {

// A plain rectangle of one colour.
engine::Image* AddPlate(engine::RectTransform& rect, engine::Color color, bool raycast = false);

// A cream card with a brown border; returns the card inside the border.
engine::RectTransform* AddCard(engine::RectTransform& frame);

struct ButtonLook {
    std::vector<engine::Color> Active;    // outline, outer, gradient start, gradient end
    std::vector<engine::Color> Inactive;
};
ButtonLook GreenLook();
ButtonLook OrangeLook();

struct MadeButton {
    engine::RectTransform* Rect = nullptr;
    engine::Button* Button = nullptr;
    UIButtonState* State = nullptr;
    engine::Text* Label = nullptr;
};
// A plate button that springs when pressed, with a label (a text id) and an optional icon on
// its left.
MadeButton AddButton(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size, const std::string& sid, const ButtonLook& look,
                     const std::string& icon = "");

}  // namespace Tolvar::Content::Layout
