#pragma once
// The building blocks every screen-space layout is made of: rectangles placed by anchor,
// images, bold labels with outlines, and the palette of the game's look.

#include <string>

#include "engine/core/math.h"
#include "engine/ui/text_anchor.h"

namespace engine {
class Component;
class GameObject;
class Image;
class Outline;
class RectTransform;
class Text;
}  // namespace engine

namespace Tolvar::Content::Layout {

using engine::Color;

inline constexpr Color Sky = Color::Hex(0x8FD3FF);
inline constexpr Color Cream = Color::Hex(0xFFF4DC);
inline constexpr Color Brown = Color::Hex(0x8B5A2B);
inline constexpr Color Orange = Color::Hex(0xFF9F1C);
inline constexpr Color Green = Color::Hex(0x2EC4B6);
inline constexpr Color Red = Color::Hex(0xE71D36);
inline constexpr Color Ink{0.16f, 0.1f, 0.05f, 1};
inline constexpr Color Plate{0.12f, 0.07f, 0.03f, 0.45f};  // dark glass under a counter
inline constexpr Color Dim{0, 0, 0, 0.55f};                 // behind a pop-up

// The resource bar across the top of the HUD: big panels and the bar's neighbours start under it.
inline constexpr float ResourceBarHeight = 66;

// The four colours of a button's look: outline, outer plate, gradient top and bottom.
struct ButtonColors {
    Color Outline, Outer, Top, Bottom;
};
inline constexpr ButtonColors GreenButton{Color::Hex(0x0B5E57), Color::Hex(0x168A80), Color::Hex(0x7CEBDD), Green};
inline constexpr ButtonColors OrangeButton{Color::Hex(0x8A4A00), Color::Hex(0xC46A00), Color::Hex(0xFFC15E), Orange};
inline constexpr ButtonColors GreyButton{Color::Hex(0x4A4A4A), Color::Hex(0x767676), Color::Hex(0xCFCFCF),
                                         Color::Hex(0x9C9C9C)};

engine::RectTransform* MakeRect(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 position,
                                engine::Vector2 size);
// Centred on a point of the parent given in fractions of its size.
engine::RectTransform* Place(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size);
// Centred in the parent.
inline engine::RectTransform* Place(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                    engine::Vector2 size) {
    return Place(parent, name, {0.5f, 0.5f}, position, size);
}
// Fills the parent, inset by `inset` on every side.
engine::RectTransform* Fill(engine::GameObject& parent, const std::string& name, float inset = 0);

// Icons keep their shape; "UI/" plates stretch to their rectangle.
engine::Image* AddImage(engine::RectTransform& rect, const std::string& sprite, Color color, bool raycast = false);
engine::Text* AddText(engine::RectTransform& rect, const std::string& text, int fontSize, Color color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A label whose authored text is its text id.
engine::Text* AddLocalisedText(engine::RectTransform& rect, const std::string& sid, int fontSize, Color color,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::Outline* AddOutline(engine::Component& on, Color color, float distance = 1.5f);

// The rounded plate frames are sliced from (borders of 32 picture pixels), and a small one.
inline constexpr char FrameSprite[] = "UI/Frame";
inline constexpr char SmallFrameSprite[] = "UI/FrameSmall";
// A rounded frame that keeps its corners at any size; cornerScale < 1 draws them smaller.
engine::Image* AddFrame(engine::RectTransform& rect, Color color, bool raycast = false, float cornerScale = 1,
                        const std::string& sprite = FrameSprite);

}  // namespace Tolvar::Content::Layout
