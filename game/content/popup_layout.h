#pragma once
// The pieces every pop-up of the level is built from: a full-screen root with a dimmed
// background that takes the taps, a centred cream card with a brown border and a title ribbon,
// the close button on the card's corner, and the game's two-colour buttons.

#include <string>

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
};

// A plate button with a gradient and a bold outlined label (a text id, or empty for none).
FButton AddButton(engine::GameObject& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                  const Layout::ButtonColors& colors, const std::string& sid, int fontSize = 26);
// A label that wraps inside its rectangle.
engine::Text* AddParagraph(engine::RectTransform& rect, const std::string& sid, int fontSize, engine::Color color);
// A picture centred at a point of the parent.
engine::Image* AddIcon(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                       engine::Vector2 at, float size);

}  // namespace Tolvar::Content::Popup
