#pragma once
// Small builders the slot-machine and box panels share: rectangles by anchors, plates, labels
// (fixed ones carry their text id), and a two-look button with its colour sets.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/text_anchor.h"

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

inline constexpr engine::Color Cream = engine::Color::Hex(0xFFF4DC);
inline constexpr engine::Color Brown = engine::Color::Hex(0x8B5A2B);
inline constexpr engine::Color Orange = engine::Color::Hex(0xFF9F1C);
inline constexpr engine::Color Green = engine::Color::Hex(0x2EC4B6);
inline constexpr engine::Color Ink{0.16f, 0.1f, 0.05f, 1};

engine::RectTransform* MakeRect(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 position,
                                engine::Vector2 size);
// Centred on a point of the parent given in fractions of its size.
engine::RectTransform* Place(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size);
// Fills the parent, inset on every side.
engine::RectTransform* Fill(engine::GameObject& parent, const std::string& name, float inset = 0);

engine::Image* AddImage(engine::RectTransform& rect, const std::string& sprite, engine::Color color,
                        bool raycast = false);
// A bold label that wraps inside its rectangle.
engine::Text* AddText(engine::RectTransform& rect, const std::string& text, int fontSize, engine::Color color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A fixed label: its text is a text id the locale fills in.
engine::Text* AddLocaleText(engine::RectTransform& rect, const std::string& sid, int fontSize, engine::Color color,
                            engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::Outline* AddOutline(engine::GameObject& on, engine::Color color, float distance = 1.5f);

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
