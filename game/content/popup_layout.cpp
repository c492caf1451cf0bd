/*
 * Assembles pop-up widgets as trees of child objects and hands back plain pointers to the parts a
 * panel still has to wire or fill. BuildFrame makes the outer shell and writes its parts straight
 * into the panel, and callers then put their content under the returned Inner. Both button
 * families go through AddPlateButton: AddButton adds a fixed-colour label, while AddLookPlate
 * attaches a UIButtonState that AddLookButton completes with a label and its outline. The returned
 * structs own nothing, as the components belong to the game objects they were added to.
 */
#include "game/content/popup_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/gradient.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/button_animation.h"
#include "framework/ui/popup_panel.h"
#include "game/interface/ui_button_state.h"

namespace Tolvar::Content::Popup {

using namespace Layout;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Inset of the cream panel within the brown card, which is what shows as the border: a 600 by 400
// card leaves a 590 by 390 inner area.
constexpr float Border = 5;
constexpr float RibbonHeight = 58;
constexpr float CloseSize = 54;

// The finished button plus the three parts that a UIButtonState recolours; callers that need no
// second look keep only Made.
struct FPlate {
    FButton Made;
    engine::Image* Outer = nullptr;
    engine::Image* Inner = nullptr;
    engine::Gradient* Gradient = nullptr;
};

// What every button is made of: the outer plate that takes the taps, a white plate inset in it
// that the gradient colours, the button and its spring.
FPlate AddPlateButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size,
                      const std::string& sprite, float inset, Color outer, Color top, Color bottom) {
    FPlate plate;
    // An alias, so everything set through it lands in the plate that is returned.
    FButton& made = plate.Made;
    made.Rect = Place(parent, name, anchor, at, size);
    // The outer image is the one created with raycast on, and it doubles as the button's target
    // graphic, so the tap area is the full size including the rim.
    plate.Outer = AddImage(*made.Rect, sprite, outer, true);
    made.Button = made.Rect->gameObject().AddComponent<engine::Button>();
    made.Button->targetGraphic = plate.Outer;
    made.Rect->gameObject().AddComponent<ZarnPlugin::ButtonAnimation>();
    RectTransform* inner = Fill(made.Rect->gameObject(), "Inner", inset);
    // White leaves the gradient's colours untinted; the inset leaves a rim of the outer colour
    // around it.
    plate.Inner = AddImage(*inner, sprite, Color::white());
    plate.Gradient = inner->gameObject().AddComponent<engine::Gradient>();
    plate.Gradient->startColor = top;
    plate.Gradient->endColor = bottom;
    return plate;
}

}  // namespace

// Set the panel's BackgroundAlpha before calling, because it is read once here for the dim colour.
// The ribbon and the close button are children of the card, so they scale and fade with it.
FFrame BuildFrame(GameObject& root, ZarnPlugin::PopupPanel& panel, const std::string& titleSid, Vector2 size) {
    // A root that already has a rectangle keeps it, and only a bare one gets a new component.
    auto* rect = root.GetComponent<RectTransform>();
    if (!rect) rect = root.AddComponent<RectTransform>();
    rect->StretchToParent();

    RectTransform* dim = Fill(root, "Background");
    // Black at the panel's own dimness: a pop-up shown without its fade (visible from its
    // instantiation) dims the board the same.
    panel.Background = AddImage(*dim, "", Color{0, 0, 0, panel.BackgroundAlpha}, true);

    FFrame frame;
    // The card is added after the dim layer, as its sibling, so scaling the card leaves the
    // full-screen dimming as it is.
    frame.Card = Place(root, "Card", {0.5f, 0.5f}, {0, 0}, size);
    // Raycast is on here too, so a tap on the card's empty area lands on the card instead of the
    // background behind it.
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
    // With an empty sid the label is still created, so Title is set in either case and the panel
    // can write to it.
    frame.Title = titleSid.empty() ? AddText(*titleRect, "", 26, Color::white())
                                   : AddLocalisedText(*titleRect, titleSid, 26, Color::white());
    AddOutline(*frame.Title, Ink, 2);

    // Anchored to the top right corner by its centre, 14 in and 12 down. At 54 across it reaches
    // 27 each way, so it sticks out 13 past the right edge and 15 above the top.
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

// Always centred on the parent, with `at` as the offset from its middle. State stays null, and
// Label does too when sid is empty, so check them before use.
FButton AddButton(GameObject& parent, const std::string& name, Vector2 at, Vector2 size, const ButtonColors& colors,
                  const std::string& sid, int fontSize) {
    // Only the button part is kept; the images and the gradient live on in the child objects.
    FButton out = AddPlateButton(parent, name, {0.5f, 0.5f}, at, size, "UI/PanelButton", 3, colors.Outer, colors.Top,
                                 colors.Bottom)
                      .Made;
    if (!sid.empty()) {
        RectTransform* labelRect = Fill(out.Rect->gameObject(), "Label", 6);
        out.Label = AddLocalisedText(*labelRect, sid, fontSize, Color::white());
        AddOutline(*out.Label, colors.Outline, 2);
    }
    return out;
}

// An empty sid gives a blank label for the caller to fill. Wrapping is set on both paths, so text
// written later also breaks at the rectangle's width.
engine::Text* AddParagraph(RectTransform& rect, const std::string& sid, int fontSize, engine::Color color) {
    engine::Text* label = sid.empty() ? AddText(rect, "", fontSize, color) : AddLocalisedText(rect, sid, fontSize, color);
    label->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    return label;
}

engine::Image* AddIcon(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 at, float size) {
    RectTransform* rect = Place(parent, name, {0.5f, 0.5f}, at, {size, size});
    return AddImage(*rect, sprite, Color::white());
}

engine::Image* AddPlate(RectTransform& rect, Color color, bool raycast) {
    engine::Image* image = AddImage(rect, "", color, raycast);
    // Lets the colour fill the whole rectangle whatever its proportions.
    image->preserveAspect = false;
    return image;
}

// Draws the border on the given rectangle itself and returns a new child inset by 5, so content
// belongs under the result: a 300 by 200 frame gives a 290 by 190 card.
RectTransform* AddCard(RectTransform& frame) {
    AddPlate(frame, Brown, true);  // takes the taps that miss the buttons
    RectTransform* card = Fill(frame.gameObject(), "Card", 5);
    AddPlate(*card, Cream);
    return card;
}

ButtonLook LookOf(const ButtonColors& colors) {
    // The order matters, as the colours are later read by index: 0 outline, 1 outer plate, 2
    // gradient start, 3 gradient end.
    return {{colors.Outline, colors.Outer, colors.Top, colors.Bottom},
            {GreyButton.Outline, GreyButton.Outer, GreyButton.Top, GreyButton.Bottom}};
}

ButtonLook GreenLook() {
    return LookOf({Color::Hex(0x0B5E57), Color::Hex(0x168A80), Color::Hex(0x7CEBDD), Color::Hex(0x2EC4B6)});
}

ButtonLook OrangeLook() {
    return LookOf({Color::Hex(0x8A4B00), Color::Hex(0xC86F00), Color::Hex(0xFFC46B), Color::Hex(0xFF9F1C)});
}

// look.Active needs at least four entries, since 1 to 3 are indexed here without a check and
// AddLookButton reads 0. The plate starts in its active colours.
FButton AddLookPlate(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                     const ButtonLook& look) {
    FPlate plate = AddPlateButton(parent, name, anchor, position, size, "UI/ButtonPlate", 4, look.Active[1],
                                  look.Active[2], look.Active[3]);
    FButton& made = plate.Made;
    made.Button->transition = engine::Selectable::Transition::None;  // the looks come from the colour sets
    // The state gets the very images and gradient built above, along with copies of both colour
    // sets, so the look passed in need not outlive the call.
    made.State = made.Rect->gameObject().AddComponent<UIButtonState>();
    made.State->Button = made.Button;
    made.State->OuterImage = plate.Outer;
    made.State->Gradient = plate.Gradient;
    made.State->InnerImage = plate.Inner;
    made.State->ActiveColors = look.Active;
    made.State->InactiveColors = look.Inactive;
    return made;
}

FButton AddLookButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                      const std::string& sid, const ButtonLook& look, const std::string& icon) {
    FButton made = AddLookPlate(parent, name, anchor, position, size, look);
    const bool withIcon = !icon.empty();
    // Leaves 9 free above and below the icon, so the button must be taller than 18 for the icon to
    // have any size.
    const float iconSize = size.y - 18;
    if (withIcon && sid.empty()) {  // an icon button
        RectTransform* iconRect = Place(made.Rect->gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {iconSize, iconSize});
        AddImage(*iconRect, icon, Color::white());
    } else if (withIcon) {
        // The icon's left edge sits 12 in from the button's: at a height of 64 the icon is 46 wide
        // and spans 12 to 58.
        RectTransform* iconRect = MakeRect(made.Rect->gameObject(), "Icon", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                                           {12 + iconSize * 0.5f, 0}, {iconSize, iconSize});
        AddImage(*iconRect, icon, Color::white());
    }
    // Left margin of the label; the right margin is a constant 10. For that 46 wide icon it is 60,
    // so the label is 70 narrower than the button and shifted right by 25, which leaves exactly 60
    // and 10. Without an icon both margins are 10 and the shift is 0.
    const float left = withIcon ? iconSize + 14 : 10;
    RectTransform* labelRect = MakeRect(made.Rect->gameObject(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f},
                                        {(left - 10) * 0.5f, 0}, {-(left + 10), -8});
    // Also made for an icon-only button, with an empty sid, so Label and the outline given to the
    // state are set in every case.
    made.Label = AddLocalisedText(*labelRect, sid, 24, Color::white());
    made.State->OuterOutline = AddOutline(*made.Label, look.Active[0], 2);
    return made;
}

}  // namespace Tolvar::Content::Popup
