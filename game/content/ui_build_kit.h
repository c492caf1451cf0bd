#pragma once
// Small builders for interface content: rectangles placed by anchors, images, sliced frames,
// labels with their localised text, outlines. They keep panel builders short.

#include <string>

#include "engine/core/math.h"
#include "engine/ui/text_anchor.h"

namespace engine {
class GameObject;
class Image;
class Outline;
class RectTransform;
class Text;
}  // namespace engine

namespace Tolvar::Content::Kit {

inline constexpr engine::Color Cream = engine::Color::Hex(0xFFF4DC);
inline constexpr engine::Color Brown = engine::Color::Hex(0x8B5A2B);
inline constexpr engine::Color Orange = engine::Color::Hex(0xFF9F1C);
inline constexpr engine::Color Green = engine::Color::Hex(0x2EC4B6);
inline constexpr engine::Color Red = engine::Color::Hex(0xE71D36);
inline constexpr engine::Color Ink{0.16f, 0.1f, 0.05f, 1};

// The rounded plate every frame is sliced from (borders of 32 picture pixels), and a small one.
inline constexpr char Frame[] = "UI/Frame";
inline constexpr char FrameSmall[] = "UI/FrameSmall";

engine::RectTransform* MakeRect(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 position,
                                engine::Vector2 size);
// Centred on a point of the parent given in fractions of its size.
engine::RectTransform* Place(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size);
// Fills the parent, inset by `inset` on every side.
engine::RectTransform* Fill(engine::GameObject& parent, const std::string& name, float inset = 0);

// Icons keep their shape; an empty sprite is a plain rectangle of the colour.
engine::Image* AddImage(engine::RectTransform& rect, const std::string& sprite, engine::Color color, bool raycast = false);
// A rounded frame that keeps its corners at any size; scale < 1 draws the corners smaller.
engine::Image* AddFrame(engine::RectTransform& rect, engine::Color color, bool raycast = false, float cornerScale = 1,
                        const std::string& sprite = Frame);
// A bold label on one line (or wrapped within its width when `wrap`).
engine::Text* AddText(engine::RectTransform& rect, const std::string& text, int fontSize, engine::Color color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool wrap = false);
// The same, showing the text of `sid` in the current language and following a language change.
engine::Text* AddLocaleText(engine::RectTransform& rect, const std::string& sid, int fontSize, engine::Color color,
                            engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool wrap = false);
engine::Outline* AddOutline(engine::Text& on, engine::Color color, float distance = 1.5f);

}  // namespace Tolvar::Content::Kit
