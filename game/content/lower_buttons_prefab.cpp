/*
 * Builds the HUD's lower bar, the boost button and the free-unit countdown from rectangles, images
 * and components, and hands the parts that change during play to a single UILowerButtons
 * component. BuildLowerButtons is the way in: it makes the bar, puts the component on it, stores
 * it in the level and passes it to three builders, which each fill their own fields. The boost
 * button, the countdown and its hint hang from the HUD, not from the bar, so switching the bar's
 * object off leaves them alone. Taps go to the UILevel, except the hint's, which goes to the
 * component.
 */
#include "game/content/lower_buttons_prefab.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/gradient.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "framework/ui/button_animation.h"
#include "framework/ui/info_panel_type.h"
#include "game/content/ui_layout.h"
#include "game/interface/show_hide_element.h"
#include "game/interface/ui_button_state.h"
#include "game/interface/ui_level.h"
#include "game/interface/ui_lower_buttons.h"

namespace Tolvar::Content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using namespace Layout;

constexpr Vector2 ButtonSize{82, 58};
constexpr Color ButtonRim = Color::Hex(0x5C3A1A);
constexpr Color ButtonTop = Color::Hex(0xFFD08A);
constexpr Color ButtonFoot = Color::Hex(0xF08A24);
constexpr Color LockedGrey{0.45f, 0.45f, 0.45f, 0.92f};
constexpr Color SlotsGlow = Color::Hex(0xFFE14D);

// What BuildBar still needs once AddBarButton has returned. The pointers are borrowed from the
// scene's objects, and Badge stays null for a button made without one.
struct BarButton {
    UIButtonState* State = nullptr;
    engine::Button* Button = nullptr;
    engine::Image* Outer = nullptr;
    GameObject* Badge = nullptr;
};

// A red dot with "!" over the top-right corner; hidden until the bar says otherwise.
GameObject* AddBadge(GameObject& on, Vector2 position) {
    RectTransform* dot = Place(on, "Badge", {1, 1}, position, {22, 22});
    AddImage(*dot, "UI/Disc", Red);
    RectTransform* mark = Fill(dot->gameObject(), "Mark");
    AddOutline(*AddText(*mark, "!", 15, Color::white()), Ink, 1);
    dot->gameObject().SetActive(false);
    return &dot->gameObject();
}

BarButton AddBarButton(GameObject& row, const std::string& name, float x, const std::string& icon, const std::string& sid,
                       bool bBadge) {
    BarButton made;
    RectTransform* root = Place(row, name, {0.5f, 0.5f}, {x, 0}, ButtonSize);
    made.Outer = AddFrame(*root, ButtonRim, true, 0.5f);
    made.Button = root->gameObject().AddComponent<engine::Button>();
    made.Button->targetGraphic = made.Outer;
    // With no transition the button does not tint its graphic itself; the look is handed to
    // UIButtonState below.
    made.Button->transition = engine::Selectable::Transition::None;
    root->gameObject().AddComponent<ZarnPlugin::ButtonAnimation>();
    // Inset by 3 on each side, so the outer frame shows as a rim: of the 82 by 58 plate, 76 by 52
    // is left for the gradient.
    RectTransform* inner = Fill(root->gameObject(), "Inner", 3);
    engine::Image* innerImage = AddFrame(*inner, Color::white(), false, 0.45f);
    auto* gradient = inner->gameObject().AddComponent<engine::Gradient>();
    gradient->startColor = ButtonTop;
    gradient->endColor = ButtonFoot;

    // Icon and label share one parent, so the whole open look can be switched at once through
    // OpenedStateGO.
    RectTransform* opened = Fill(root->gameObject(), "Opened");
    RectTransform* iconRect = Place(opened->gameObject(), "Icon", {0.5f, 0.5f}, {0, 8}, {34, 34});
    AddImage(*iconRect, icon, Color::white());
    RectTransform* label = Place(opened->gameObject(), "Label", {0.5f, 0}, {0, 11}, {ButtonSize.x - 4, 18});
    AddOutline(*AddLocalisedText(*label, sid, 13, Color::white()), Ink, 1);

    // Made after Opened, so it draws over the icon and label when it is shown. It starts inactive,
    // so a new button looks open until its state is set.
    RectTransform* locked = Fill(root->gameObject(), "Locked", 3);
    AddFrame(*locked, LockedGrey, false, 0.45f);
    RectTransform* lockIcon = Place(locked->gameObject(), "Lock", {0.5f, 0.5f}, {0, 0}, {30, 30});
    AddImage(*lockIcon, "UI/LockIcon", Color::white());
    locked->gameObject().SetActive(false);

    // Added once both looks exist, because it only holds pointers to the parts made above. A part
    // added to either look needs no wiring here as long as it sits under Opened or Locked.
    made.State = root->gameObject().AddComponent<UIButtonState>();
    made.State->Button = made.Button;
    made.State->OuterImage = made.Outer;
    made.State->InnerImage = innerImage;
    made.State->Gradient = gradient;
    made.State->OpenedStateGO = &opened->gameObject();
    made.State->LockedStateGO = &locked->gameObject();
    // Added last, so the dot draws over both the open and the locked look.
    if (bBadge) made.Badge = AddBadge(root->gameObject(), {-6, -6});
    return made;
}

void BuildBar(RectTransform& bar, UILevel& level, UILowerButtons& lower) {
    AddImage(bar, "", Color{Brown.r, Brown.g, Brown.b, 0.92f});
    // Anchored along the bar's whole top edge with no extra width. The centred pivot puts half of
    // its height of 4 above the edge and half below.
    RectTransform* edge = MakeRect(bar.gameObject(), "Edge", {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 4});
    AddImage(*edge, "", Orange);

    // The phone's width, centred; the add-unit button stands in the gap in the middle.
    RectTransform* row = Place(bar.gameObject(), "Buttons", {0.5f, 0.5f}, {0, -1}, {540, LowerBarHeight});
    // Only the events lambda uses this, testing it before the call. It needs a lambda because
    // ShowInfoPanel takes arguments; the other buttons bind a UILevel method directly.
    const engine::Ref<UILevel> hudRef(&level);
    // Offsets run from the row's centre. With a width of 82, the shop spans -266 to -184 and the
    // cards -178 to -96; the right side mirrors them, which leaves 192 free in the middle. The
    // outermost buttons end 4 short of the 540 row, so wider buttons need new offsets.
    const BarButton shop = AddBarButton(row->gameObject(), "ShopButton", -225, "UI/ShopIcon", "SID_SHOP", true);
    shop.Button->onClick.Add<&UILevel::ShowShop>(&level);
    const BarButton cards = AddBarButton(row->gameObject(), "CardsButton", -137, "UI/CardsIcon", "SID_CARDS", false);
    cards.Button->onClick.Add<&UILevel::ShowCards>(&level);
    const BarButton slots = AddBarButton(row->gameObject(), "RouletteButton", 137, "UI/SlotsIcon", "SID_SLOTS", true);
    slots.Button->onClick.Add<&UILevel::ShowSlotsMachine>(&level);
    const BarButton events = AddBarButton(row->gameObject(), "EventsButton", 225, "UI/EventsIcon", "SID_EVENTS", false);
    events.Button->onClick.Add([hudRef] {
        if (hudRef) hudRef->ShowInfoPanel(ZarnPlugin::InfoPanelType::COMING_SOON, 0, "");
    });

    lower.ShopButton = shop.State;
    lower.CardsButton = cards.State;
    lower.RouletteButton = slots.State;
    lower.EventsButton = events.State;
    // Only the shop and the slots were built with a badge, so only these two are passed on.
    lower.ShopNotification = shop.Badge;
    lower.SlotsNotification = slots.Badge;
    lower.RouletteFrame = slots.Outer;
    // The first colour is the rim AddBarButton gave the frame, so it can return to its ordinary
    // look; the second is the glow.
    lower.RouletteFrameColors = {ButtonRim, SlotsGlow};
}

// Slides in from past the left edge, under the resource bar.
void BuildBoostButton(GameObject& hud, UILevel& level, UILowerButtons& lower) {
    constexpr Vector2 size{136, 48};
    const float y = -ResourceBarHeight - 12;
    // Anchor and pivot are both top left, so x is the button's left edge. At -146 with a width of
    // 136, its right edge lies at -10, wholly off the screen.
    RectTransform* container = MakeRect(hud, "BoostContainer", {0, 1}, {0, 1}, {0, 1}, {-size.x - 10, y}, size);
    engine::Image* outer = AddFrame(*container, ButtonRim, true, 0.5f);
    auto* button = container->gameObject().AddComponent<engine::Button>();
    button->targetGraphic = outer;
    button->transition = engine::Selectable::Transition::None;
    button->onClick.Add<&UILevel::ShowBoostProfit>(&level);
    container->gameObject().AddComponent<ZarnPlugin::ButtonAnimation>();
    RectTransform* inner = Fill(container->gameObject(), "Inner", 3);
    AddFrame(*inner, Color::white(), false, 0.45f);
    auto* gradient = inner->gameObject().AddComponent<engine::Gradient>();
    gradient->startColor = Color::Hex(0x9BE7FF);
    gradient->endColor = Color::Hex(0x3A86FF);
    RectTransform* icon = Place(container->gameObject(), "Icon", {0, 0.5f}, {24, 0}, {34, 34});
    AddImage(*icon, "UI/BoostIcon", Color::white());
    // Stretched over the button but 46 narrower and moved 20 to the right: it runs from 43 to 133
    // of the 136, which keeps the icon's side free.
    RectTransform* labelRect = MakeRect(container->gameObject(), "BoostLabel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {20, 0},
                                        {-46, 0});
    // Looked up here as plain text, while the bar's labels go through AddLocalisedText.
    engine::Text* label = AddText(*labelRect, ZarnPlugin::Locale::GetText("SID_BOOST"), 18, Color::white());
    AddOutline(*label, Ink, 1.5f);
    lower.BoostsNotification = AddBadge(container->gameObject(), {-6, -6});
    lower.BoostLabel = label;

    auto* slide = container->gameObject().AddComponent<ShowHideElement>();
    slide->ElementRect = container;
    slide->bMove = true;
    // The same position the container was built at, so the slide starts without a jump. Change
    // both together.
    slide->HiddenPosition = {-size.x - 10, y};
    slide->ShownPosition = {8, y};
    slide->Duration = 0.4f;
    // OutBack runs a little past the shown position and then settles back on it.
    slide->Ease = engine::Ease::OutBack;
    lower.BoostContainer = slide;
}

// The time to the next free unit over its bar, under the resource bar on the right.
void BuildFreeEggTimer(GameObject& hud, UILowerButtons& lower) {
    constexpr Vector2 size{150, 52};
    constexpr float right = -70;  // clear of the settings button in the corner
    const float y = -ResourceBarHeight - 12;
    RectTransform* block = MakeRect(hud, "FreeEggTimer", {1, 1}, {1, 1}, {1, 1}, {right, y}, size);
    AddFrame(*block, Plate, false, 0.5f);
    RectTransform* icon = Place(block->gameObject(), "Icon", {0, 0.5f}, {24, 0}, {36, 36});
    AddImage(*icon, "UI/AddUnitIcon", Color::white());
    // Within the 52 high block the time takes 4 to 30 from the top and the bar below takes 33 to
    // 43, so a larger font or a thicker bar soon makes them touch.
    RectTransform* textRect = MakeRect(block->gameObject(), "Time", {0, 1}, {1, 1}, {0.5f, 1}, {22, -4}, {-52, 26});
    engine::Text* time = AddText(*textRect, "", 18, Color::white());
    AddOutline(*time, Ink, 1.5f);

    RectTransform* track = MakeRect(block->gameObject(), "Slider", {0, 0}, {1, 0}, {0.5f, 0}, {22, 9}, {-60, 10});
    AddFrame(*track, Color{0, 0, 0, 0.45f}, false, 0.3f, SmallFrameSprite);
    RectTransform* fillArea = Fill(track->gameObject(), "FillArea");
    // Starts with no width, at the left of FillArea; the slider widens it there as its value
    // grows.
    RectTransform* fill = MakeRect(fillArea->gameObject(), "Fill", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    AddFrame(*fill, Green, false, 0.3f, SmallFrameSprite);
    auto* slider = track->gameObject().AddComponent<engine::Slider>();
    slider->fillRect = fill;
    slider->interactable = false;  // it only shows the wait
    slider->transition = engine::Selectable::Transition::None;

    lower.FreeEggTimerGO = &block->gameObject();
    lower.FreeEggTimerText = time;
    lower.FreeEggTimerSlider = slider;

    // The hint, a speech bubble under the countdown; it grows in, then a tap closes it.
    RectTransform* hint = MakeRect(hud, "FreeEggTimerHint", {1, 1}, {1, 1}, {1, 1}, {right, y - size.y - 8}, {250, 86});
    engine::Image* bubble = AddFrame(*hint, Brown, true, 0.5f);
    RectTransform* card = Fill(hint->gameObject(), "Card", 3);
    AddFrame(*card, Cream, false, 0.45f);
    // Two insets, 3 and then 8, leave 228 by 64 of the 250 by 86 bubble for the text, which wraps
    // at that width.
    RectTransform* textArea = Fill(card->gameObject(), "Text", 8);
    AddLocalisedText(*textArea, "SID_FREE_UNIT_HINT", 15, Brown)->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    auto* button = hint->gameObject().AddComponent<engine::Button>();
    button->targetGraphic = bubble;
    button->transition = engine::Selectable::Transition::None;
    button->interactable = false;  // until it has grown in
    button->onClick.Add<&UILowerButtons::CloseTimerHint>(&lower);
    // Hidden in three ways: scaled to zero, inactive, and with its button off. Showing the hint
    // takes undoing all three, or it stays invisible or cannot be tapped away.
    hint->localScale = engine::Vector3::zero();
    hint->gameObject().SetActive(false);
    lower.FreeEggTimerHint = &hint->gameObject();
}

}  // namespace

void BuildLowerButtons(GameObject& Hud, UILevel& Level) {
    // Stretched along the HUD's bottom edge, with only the height fixed.
    RectTransform* bar = MakeRect(Hud, "UILowerButtons", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, LowerBarHeight});
    auto* lower = bar->gameObject().AddComponent<UILowerButtons>();
    // Each call makes another bar and replaces this pointer, so call it once per HUD.
    Level.UILowerButtons = lower;
    BuildBar(*bar, Level, *lower);
    BuildBoostButton(Hud, Level, *lower);
    BuildFreeEggTimer(Hud, *lower);
}

}  // namespace Tolvar::Content
