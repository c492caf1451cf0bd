#pragma once
// Small builders for the panels' authored layouts: rectangles placed by anchors, plain and
// localised labels, plates, buttons with their two looks, and the shell every pop-up shares
// (the dimmed screen, the cream window with its brown border, the close button).

#include <string>

#include "engine/core/math.h"
#include "engine/ui/text_anchor.h"
#include "game/content/ui_layout.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Outline;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace ZarnPlugin {
class PopupPanel;
}

namespace Tolvar {
class UIButtonState;
}

namespace Tolvar::Content::PanelKit {

// The look and the rectangles are the shared layout's; the kit adds its own screen tint and well.
using Layout::Brown;
using Layout::Cream;
using Layout::Green;
using Layout::Ink;
using Layout::Orange;
using Layout::Red;
inline constexpr engine::Color Dim{0.05f, 0.03f, 0.01f, 1};  // the pop-up's screen; its alpha is faded in
inline constexpr engine::Color Shade{0.55f, 0.42f, 0.28f, 0.18f};  // a soft well on the cream

using FButtonColors = Layout::ButtonColors;
using Layout::GreenButton;
using Layout::GreyButton;
using Layout::OrangeButton;

using Layout::Fill;
using Layout::Place;
inline engine::RectTransform* Rect(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                                   engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 position,
                                   engine::Vector2 size) {
    return Layout::MakeRect(parent, name, anchorMin, anchorMax, pivot, position, size);
}
// Icons keep their shape; "UI/" plates and plain rectangles stretch.
engine::Image* AddImage(engine::RectTransform& rect, const std::string& sprite, engine::Color color,
                        bool raycast = false);
// Bold; wraps inside its rectangle unless told to run on.
engine::Text* AddText(engine::RectTransform& rect, const std::string& text, int fontSize, engine::Color color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool wrap = true);
// A label whose authored text is its text id.
engine::Text* AddLocalisedText(engine::RectTransform& rect, const std::string& sid, int fontSize, engine::Color color,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::Outline* AddOutline(engine::GameObject& on, engine::Color color, float distance = 1.5f);

// A brown-bordered cream plate filling rect; returns the cream part.
engine::RectTransform* AddWindowPlate(engine::RectTransform& rect, float border = 4);

struct FButton {
    engine::RectTransform* Root = nullptr;
    engine::Button* Button = nullptr;
    UIButtonState* State = nullptr;
    engine::Text* Label = nullptr;  // null without a label
};
// A plate button with its active and inactive looks; sid: its localised label, or none.
FButton AddButton(engine::GameObject& parent, const std::string& name, engine::Vector2 position, engine::Vector2 size,
                  const FButtonColors& colors, const std::string& sid, int fontSize = 24);

// A slider that only shows a value: a dark track and a fill.
engine::Slider* AddBar(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                       engine::Vector2 size, engine::Color fillColor, engine::Image** fillOut = nullptr);

// The pop-up's shell under root: the dimmed screen (it takes the taps around the window), the
// window of `size`, and a close button at its upper right. Returns the window's cream part.
engine::RectTransform* BuildPopupShell(engine::GameObject& root, ZarnPlugin::PopupPanel& panel, engine::Vector2 size,
                                       const std::string& titleSid);

}  // namespace Tolvar::Content::PanelKit
