#pragma once
// The pieces every pop-up of the level is built from: a full-screen root with a dimmed
// background that takes the taps, a centred cream card with a brown border and a title ribbon,
// the close button on the card's corner, the game's two-colour buttons, and the plain plates and
// two-look buttons of the slot-machine and box panels.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/content/ui_layout.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace ZarnPlugin {
class PopupPanel;
}

namespace Tolvar {
class UIButtonState;
}

namespace Tolvar::Content::Popup {

struct FFrame {
    engine::RectTransform* Card = nullptr;   // the part that punches in and shrinks out
    engine::RectTransform* Inner = nullptr;  // where the content goes, inside the border
    engine::Text* Title = nullptr;
};

// Fills the panel's root and sets the panel's background, card, inner group and close button.
// An empty title sid leaves the ribbon's text for the panel to write.
FFrame BuildFrame(engine::GameObject& root, ZarnPlugin::PopupPanel& panel, const std::string& titleSid,
                  engine::Vector2 size);

struct FButton {
    engine::Button* Button = nullptr;
    engine::RectTransform* Rect = nullptr;
    engine::Text* Label = nullptr;
    UIButtonState* State = nullptr;  // the two-look buttons only
};

// A plate button with a gradient and a bold outlined label (a text id, or empty for none).
FButton AddButton(engine::GameObject& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                  const Layout::ButtonColors& colors, const std::string& sid, int fontSize = 26);
// A label that wraps inside its rectangle.
engine::Text* AddParagraph(engine::RectTransform& rect, const std::string& sid, int fontSize, engine::Color color);
// A picture centred at a point of the parent.
engine::Image* AddIcon(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                       engine::Vector2 at, float size);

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
// A colour set's look, grey when inactive.
ButtonLook LookOf(const Layout::ButtonColors& colors);

// A button plate whose state switches it between its two looks, without a label: the outline
// colour reaches a label once one is given to State->OuterOutline.
FButton AddLookPlate(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size, const ButtonLook& look);
// A two-look plate button that springs when pressed, with a label (a text id) and an optional
// icon on its left.
FButton AddLookButton(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                      engine::Vector2 position, engine::Vector2 size, const std::string& sid, const ButtonLook& look,
                      const std::string& icon = "");

}  // namespace Tolvar::Content::Popup
