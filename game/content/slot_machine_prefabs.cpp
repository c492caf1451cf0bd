/*
 * Builds the slot-machine panel and wires its parts together, leaving spinning, rewards and button
 * choice to the components it attaches. The panel holds a faded background and a frame; the
 * frame's card carries the machine with three masked reels, two pay-line arrows and two reward
 * pop-ups. The machine's view is created first and then passed to the button builder, because the
 * buttons report their clicks to the panel while their handles are kept in the view. The finished
 * panel is switched off before it is returned.
 */
#include "game/content/slot_machine_prefabs.h"

#include <string>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/tween/animation_curve.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/popup_layout.h"
#include "game/interface/slot_machine_reward_view.h"
#include "game/interface/slot_machine_wheel_view.h"
#include "game/interface/ui_button_state.h"
#include "game/interface/ui_slot_machine_panel.h"
#include "game/interface/ui_slot_machine_view.h"

namespace Tolvar::Content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using namespace Layout;
using namespace Popup;

constexpr float CellWidth = 136;
constexpr float WindowHeight = 300;  // the centre icon and a glimpse of its neighbours
// Distance between reel centres, not the space between reels: 150 - 136 leaves a gap of 14. Three
// reels span 2 * 150 + 136 = 436 units inside the 470-wide machine.
constexpr float ReelGap = 150;
constexpr Color Night = Color::Hex(0x2B1A0E);
constexpr Color ReelPlate = Color::Hex(0xFFFDF7);

// Builds one cell of a reel's strip. The cell's height is REW_SIZE, a constant of the reward view,
// while BuildReel sizes the reel with the wheel's own REW_SIZE, so the two need to be kept in
// step.
void BuildRewardCell(GameObject& root) {
    root.name = "SlotMachineRewardView";
    auto* rect = root.AddComponent<RectTransform>();
    rect->sizeDelta = {CellWidth, SlotMachineRewardView::REW_SIZE};
    auto* view = root.AddComponent<SlotMachineRewardView>();
    view->RT = rect;
    // The cell's own plate is what the mask judges: the whole cell, not just its icon.
    view->MaskAreaImage = AddPlate(*rect, Color{1, 1, 1, 0});
    RectTransform* icon = Place(root, "Icon", {0.5f, 0.5f}, {0, 0}, {128, 128});
    view->IconImage = AddImage(*icon, "", Color::white());
}

// A spin starts briskly and settles without overshooting: the strip only ever runs down.
engine::AnimationCurve SpinEase() { return engine::AnimationCurve{{0, 0, 0, 2.5f}, {1, 1, 0, 0}}; }

// Makes one reel out of two nested rectangles: a fixed window that masks, and inside it the reel
// one cell high, which is the rectangle the wheel component gets to work with. Moving the window
// instead would carry the mask along.
SlotMachineWheelView* BuildReel(GameObject& machine, int index) {
    // Index 1 is the middle reel, so indices 0, 1 and 2 give x = -150, 0 and 150.
    const float x = ReelGap * static_cast<float>(index - 1);
    RectTransform* window = Place(machine, "Window" + std::to_string(index), {0.5f, 0.5f}, {x, 0},
                                  {CellWidth, WindowHeight});
    AddPlate(*window, ReelPlate);
    window->gameObject().AddComponent<engine::RectMask2D>();
    RectTransform* reel = Place(window->gameObject(), "Reel", {0.5f, 0.5f}, {0, 0}, {CellWidth, SlotMachineWheelView::REW_SIZE});
    auto* wheel = reel->gameObject().AddComponent<SlotMachineWheelView>();
    // The wheel receives the builder function wrapped as a prefab, so cells are made from code
    // whenever the wheel instantiates one; none is created here.
    wheel->SlotMachineRewardViewPrefab = engine::Prefab("SlotMachineRewardView", BuildRewardCell);
    // The list holds a single curve. Read as cubic Hermite keys it is 0.5t³ - 2t² + 2.5t, which
    // has covered about 0.81 of the way at half time. Its slope first reaches zero at t = 1; a
    // starting slope above 3 would make it overshoot and run back.
    wheel->RotationEases = {SpinEase()};
    wheel->RT = reel;
    return wheel;
}

// An icon with its level under it, hidden at scale 0 until a reward pops it up.
RectTransform* BuildPopUp(GameObject& machine, const std::string& name, const std::string& icon, engine::Text** label) {
    // The icon spans -50 to 90 and the badge -86 to -46, so the badge covers the icon's lowest 4
    // units and both stay within the 190-high box.
    RectTransform* popUp = Place(machine, name, {0.5f, 0.5f}, {0, 0}, {160, 190});
    RectTransform* iconRect = Place(popUp->gameObject(), "Icon", {0.5f, 0.5f}, {0, 20}, {140, 140});
    AddImage(*iconRect, icon, Color::white());
    RectTransform* badge = Place(popUp->gameObject(), "Level", {0.5f, 0.5f}, {0, -66}, {120, 40});
    AddImage(*badge, "UI/BadgePlate", Orange);
    RectTransform* textRect = Fill(badge->gameObject(), "Text");
    *label = AddText(*textRect, "", 24, Color::white());
    AddOutline(**label, Brown, 1.5f);
    // Hiding is done by scale alone: the object stays active, so whatever shows the pop-up has to
    // raise the scale rather than activate it.
    popUp->localScale = engine::Vector3::zero();
    return popUp;
}

// Children draw in the order they are created, so the pop-ups come last in order to appear over
// the reels and arrows.
UISlotMachineView* BuildMachine(GameObject& card) {
    RectTransform* machine = Place(card, "SlotMachineView", {0.5f, 0.5f}, {0, 40}, {470, 330});
    AddPlate(*machine, Night);
    auto* view = machine->gameObject().AddComponent<UISlotMachineView>();
    for (int i = 0; i < 3; ++i) view->Wheels.emplace_back(BuildReel(machine->gameObject(), i));
    // The pay line: two arrows pointing at the centre row.
    for (const float side : {-1.f, 1.f}) {
        // At 228 from the centre and 18 wide, an arrow starts at 219, one unit outside the outer
        // reels, which end at 150 + 68 = 218.
        RectTransform* arrow = Place(machine->gameObject(), side < 0 ? "PayLineLeft" : "PayLineRight", {0.5f, 0.5f},
                                     {side * 228, 0}, {18, 44});
        AddImage(*arrow, "UI/BadgePlate", Orange);
    }
    engine::Text* eggLevel = nullptr;
    engine::Text* bombLevel = nullptr;
    view->EggReward = BuildPopUp(machine->gameObject(), "EggReward", "Resource/UNIT.png", &eggLevel);
    view->EggRewardText = eggLevel;
    view->BombReward = BuildPopUp(machine->gameObject(), "BombReward", "Resource/BOMB.png", &bombLevel);
    view->BombRewardText = bombLevel;
    return view;
}

void BuildButtons(GameObject& card, UISlotMachinePanel& panel, UISlotMachineView& view) {
    // The free button gets a parent with its own canvas group, while the ad button below hangs
    // directly on the card. Fading SpinButtonCG therefore affects the free button only.
    RectTransform* spinArea = Place(card, "SpinButton", {0.5f, 0.5f}, {0, -188}, {300, 78});
    view.SpinButtonCG = spinArea->gameObject().AddComponent<engine::CanvasGroup>();
    FButton free = AddLookButton(spinArea->gameObject(), "FreeButton", {0.5f, 0.5f}, {0, 0}, {300, 78},
                                 "SID_FREE_SPIN", GreenLook(), "UI/SpinIcon");
    free.Button->onClick.Add<&UISlotMachinePanel::OnFreeSpinClick>(&panel);
    view.FreeButton = &free.Rect->gameObject();

    // Has the same place and size as the free button, so the two cover each other if shown
    // together. Both handles go to the view for that reason.
    FButton ad = AddLookButton(card, "AdButton", {0.5f, 0.5f}, {0, -188}, {300, 78}, "SID_SPIN", OrangeLook(),
                               "UI/AdIcon");
    ad.Button->onClick.Add<&UISlotMachinePanel::OnAdClick>(&panel);
    view.AdButton = ad.Button;
    view.AdButtonState = ad.State;

    RectTransform* timer = Place(card, "TimerLabel", {0.5f, 0.5f}, {0, -255}, {440, 36});
    panel.TimerLabel = AddText(*timer, "", 22, Brown);
    // Only the text component is disabled, not its object; showing the countdown means enabling
    // the component again.
    panel.TimerLabel->SetEnabled(false);
}

}  // namespace

UISlotMachinePanel* BuildSlotMachinePanel(GameObject& PanelsParent) {
    RectTransform* root = Fill(PanelsParent, "UISlotMachinePanel");
    auto* panel = root->gameObject().AddComponent<UISlotMachinePanel>();

    RectTransform* background = Fill(root->gameObject(), "Background");
    panel->Background = AddPlate(*background, Color{0.09f, 0.06f, 0.1f, 0}, true);  // the fade sets its alpha

    RectTransform* frame = Place(root->gameObject(), "Frame", {0.5f, 0.5f}, {0, 0}, {510, 640});
    panel->ScalableRect = frame;
    // Scaling and group fading apply to the frame, so the background keeps its full size and is
    // faded separately through its own alpha.
    panel->InnerCGroup = frame->gameObject().AddComponent<engine::CanvasGroup>();
    RectTransform* card = AddCard(*frame);

    RectTransform* title = Place(card->gameObject(), "Title", {0.5f, 1}, {0, -44}, {380, 50});
    AddLocalisedText(*title, "SID_SLOT_MACHINE", 32, Brown);

    // A child of the frame created after the card, so it draws over everything in the card,
    // including the machine that is added later.
    FButton close = AddLookButton(frame->gameObject(), "CloseButton", {1, 1}, {-30, -30}, {56, 56}, "", OrangeLook(),
                                  "UI/CloseIcon");
    // Replaces the offset passed to AddLookButton above; this is the value that counts.
    close.Rect->anchoredPosition = {-34, -34};
    close.Button->onClick.Add<&ZarnPlugin::Panel::Close>(panel);
    panel->CloseButton = close.Button;

    UISlotMachineView* view = BuildMachine(card->gameObject());
    panel->SlotMachineView = view;
    BuildButtons(card->gameObject(), *panel, *view);

    root->gameObject().SetActive(false);
    return panel;
}

}  // namespace Tolvar::Content
