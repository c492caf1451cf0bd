/*
 * Builds the plain plates, bordered cards and two-look buttons of reward panels from the shared
 * layout helpers. A ButtonLook supplies four colours per state; AddButton paints the active set at
 * once and gives both sets to a UIButtonState together with the parts to recolour.
 */
#include "game/content/reward_panel_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/gradient.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/button_animation.h"
#include "game/interface/ui_button_state.h"

namespace Tolvar::Content::Layout {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

engine::Image* AddPlate(RectTransform& rect, Color color, bool raycast) {
    engine::Image* image = AddImage(rect, "", color, raycast);
    // Without this, a rectangle that isn't square could be filled only in part.
    image->preserveAspect = false;
    return image;
}

// The frame becomes the brown border and the returned child is the cream area, 10 smaller in width
// and in height.
RectTransform* AddCard(RectTransform& frame) {
    AddPlate(frame, Brown, true);  // takes the taps that miss the buttons
    RectTransform* card = Fill(frame.gameObject(), "Card", 5);
    AddPlate(*card, Cream);
    return card;
}

ButtonLook GreenLook() {
    // Four colours per set, in the order AddButton indexes them. The second set is the same grey
    // in both looks, so inactive buttons match whatever their active colour.
    return {{Color::Hex(0x0B5E57), Color::Hex(0x168A80), Color::Hex(0x7CEBDD), Color::Hex(0x2EC4B6)},
            {Color::Hex(0x4A4A4A), Color::Hex(0x767676), Color::Hex(0xCFCFCF), Color::Hex(0x9C9C9C)}};
}

ButtonLook OrangeLook() {
    return {{Color::Hex(0x8A4B00), Color::Hex(0xC86F00), Color::Hex(0xFFC46B), Color::Hex(0xFF9F1C)},
            {Color::Hex(0x4A4A4A), Color::Hex(0x767676), Color::Hex(0xCFCFCF), Color::Hex(0x9C9C9C)}};
}

// look.Active must hold four colours, as they are indexed without a check. All four pointers of
// the result are set, even for an icon-only button.
MadeButton AddButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                     const std::string& sid, const ButtonLook& look, const std::string& icon) {
    MadeButton made;
    made.Rect = Place(parent, name, anchor, position, size);
    // The outer plate takes the taps; the inner one, inset by 4, shows the gradient and leaves the
    // outer colour visible as a rim.
    engine::Image* outer = AddImage(*made.Rect, "UI/ButtonPlate", look.Active[1], true);
    made.Button = made.Rect->gameObject().AddComponent<engine::Button>();
    made.Button->targetGraphic = outer;
    made.Button->transition = engine::Selectable::Transition::None;  // the looks come from the colour sets
    made.Rect->gameObject().AddComponent<ZarnPlugin::ButtonAnimation>();

    RectTransform* inner = Fill(made.Rect->gameObject(), "Inner", 4);
    engine::Image* innerImage = AddImage(*inner, "UI/ButtonPlate", Color::white());
    auto* gradient = inner->gameObject().AddComponent<engine::Gradient>();
    gradient->startColor = look.Active[2];
    gradient->endColor = look.Active[3];

    const bool withIcon = !icon.empty();
    // Scales with the height, 9 clear above and below: a 200 by 58 button gets a 40 wide icon,
    // spanning 12 to 52 when it stands beside a label.
    const float iconSize = size.y - 18;
    if (withIcon && sid.empty()) {  // an icon button
        RectTransform* iconRect = Place(made.Rect->gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {iconSize, iconSize});
        AddImage(*iconRect, icon, Color::white());
    } else if (withIcon) {
        RectTransform* iconRect = MakeRect(made.Rect->gameObject(), "Icon", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                                           {12 + iconSize * 0.5f, 0}, {iconSize, iconSize});
        AddImage(*iconRect, icon, Color::white());
    }
    // For that button the left margin is 54, so the label is 200 - 64 = 136 wide and its centre
    // moves right by 22. It runs from 54 to 190, clear of the icon and 10 short of the right edge.
    const float left = withIcon ? iconSize + 14 : 10;
    RectTransform* labelRect = MakeRect(made.Rect->gameObject(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f},
                                        {(left - 10) * 0.5f, 0}, {-(left + 10), -8});
    made.Label = AddLocalisedText(*labelRect, sid, 24, Color::white());
    engine::Outline* outline = AddOutline(*made.Label, look.Active[0], 2);

    // Wired last because it needs the label's outline as well as the plates and the gradient.
    made.State = made.Rect->gameObject().AddComponent<UIButtonState>();
    made.State->Button = made.Button;
    made.State->OuterImage = outer;
    made.State->Gradient = gradient;
    made.State->InnerImage = innerImage;
    made.State->OuterOutline = outline;
    made.State->ActiveColors = look.Active;
    made.State->InactiveColors = look.Inactive;
    return made;
}

}  // namespace Tolvar::Content::Layout
