#include "game/content/popup_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/gradient.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/button_animation.h"
#include "framework/ui/popup_panel.h"

namespace Tolvar::Content::Popup {

using namespace Layout;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr float Border = 5;
constexpr float RibbonHeight = 58;
constexpr float CloseSize = 54;

}  // namespace

FFrame BuildFrame(GameObject& root, ZarnPlugin::PopupPanel& panel, const std::string& titleSid, Vector2 size) {
    auto* rect = root.GetComponent<RectTransform>();
    if (!rect) rect = root.AddComponent<RectTransform>();
    rect->StretchToParent();

    RectTransform* dim = Fill(root, "Background");
    // Black at the panel's own dimness: a pop-up shown without its fade (visible from its
    // instantiation) dims the board the same.
    panel.Background = AddImage(*dim, "", Color{0, 0, 0, panel.BackgroundAlpha}, true);

    FFrame frame;
    frame.Card = Place(root, "Card", {0.5f, 0.5f}, {0, 0}, size);
    AddImage(*frame.Card, "UI/PanelCard", Brown, true);
    panel.ScalableRect = frame.Card;
    panel.InnerCGroup = frame.Card->gameObject().AddComponent<engine::CanvasGroup>();
    frame.Inner = Fill(frame.Card->gameObject(), "Inner", Border);
    AddImage(*frame.Inner, "UI/PanelCard", Cream);

    // The ribbon sits across the card's top edge.
    RectTransform* ribbon = MakeRect(frame.Card->gameObject(), "Ribbon", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -6},
                                     {size.x - 90, RibbonHeight});
    AddImage(*ribbon, "UI/PanelButton", Orange);
    RectTransform* titleRect = Fill(ribbon->gameObject(), "Title", 8);
    frame.Title = titleSid.empty() ? AddText(*titleRect, "", 26, Color::white())
                                   : AddLocalisedText(*titleRect, titleSid, 26, Color::white());
    AddOutline(*frame.Title, Ink, 2);

    RectTransform* close = MakeRect(frame.Card->gameObject(), "CloseButton", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-14, -12},
                                    {CloseSize, CloseSize});
    engine::Image* disc = AddImage(*close, "UI/Disc", Red, true);
    AddIcon(close->gameObject(), "Cross", "UI/Close", {0, 0}, 26);
    auto* button = close->gameObject().AddComponent<engine::Button>();
    button->targetGraphic = disc;
    close->gameObject().AddComponent<ZarnPlugin::ButtonAnimation>();
    panel.CloseButton = button;
    return frame;
}

FButton AddButton(GameObject& parent, const std::string& name, Vector2 at, Vector2 size, const ButtonColors& colors,
                  const std::string& sid, int fontSize) {
    FButton out;
    out.Rect = Place(parent, name, {0.5f, 0.5f}, at, size);
    engine::Image* outer = AddImage(*out.Rect, "UI/PanelButton", colors.Outer, true);
    RectTransform* inner = Fill(out.Rect->gameObject(), "Inner", 3);
    AddImage(*inner, "UI/PanelButton", Color::white());
    auto* gradient = inner->gameObject().AddComponent<engine::Gradient>();
    gradient->startColor = colors.Top;
    gradient->endColor = colors.Bottom;
    out.Button = out.Rect->gameObject().AddComponent<engine::Button>();
    out.Button->targetGraphic = outer;
    out.Rect->gameObject().AddComponent<ZarnPlugin::ButtonAnimation>();
    if (!sid.empty()) {
        RectTransform* labelRect = Fill(out.Rect->gameObject(), "Label", 6);
        out.Label = AddLocalisedText(*labelRect, sid, fontSize, Color::white());
        AddOutline(*out.Label, colors.Outline, 2);
    }
    return out;
}

engine::Text* AddParagraph(RectTransform& rect, const std::string& sid, int fontSize, engine::Color color) {
    engine::Text* label = sid.empty() ? AddText(rect, "", fontSize, color) : AddLocalisedText(rect, sid, fontSize, color);
    label->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    return label;
}

engine::Image* AddIcon(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 at, float size) {
    RectTransform* rect = Place(parent, name, {0.5f, 0.5f}, at, {size, size});
    return AddImage(*rect, sprite, Color::white());
}

}  // namespace Tolvar::Content::Popup
