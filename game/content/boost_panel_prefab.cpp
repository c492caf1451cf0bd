/*
 * Builds the boost offer's object tree in code and hands the builder to the asset system under the
 * panel's address; registering does not build the tree by itself. The builder makes the pop-up
 * shell first, because the picture, texts, bar and button all hang on the body that the shell
 * returns. Parts that change at run time are stored in the UIBoostPanel on the root as they are
 * made, and that same component receives the button's clicks.
 */
#include "game/content/boost_panel_prefab.h"

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/content/hud_prefabs.h"
#include "game/content/panel_kit.h"
#include "game/interface/ui_boost_panel.h"
#include "game/interface/ui_button_state.h"

namespace Tolvar::Content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using namespace PanelKit;

constexpr Color Plate{0.12f, 0.07f, 0.03f, 0.6f};

void BuildBoostPanel(GameObject& root) {
    root.name = "UIBoostPanel";
    auto* panel = root.AddComponent<UIBoostPanel>();
    RectTransform* cream = BuildPopupShell(root, *panel, {460, 540}, "SID_BOOST");
    GameObject& body = cream->gameObject();

    RectTransform* well = Place(body, "Well", {-80, 126}, {150, 150});
    AddImage(*well, "UI/Disc", Shade);
    AddImage(*Fill(well->gameObject(), "Icon", 18), "Boost/Profit_AllMining_Boost.png", Color::white());
    panel->XText = AddText(*Place(body, "X", {90, 126}, {170, 100}), "x2", 72, Orange, TextAnchor::MiddleCenter, false);
    AddOutline(panel->XText->gameObject(), Brown, 3);
    panel->SubTitle = AddText(*Place(body, "SubTitle", {0, 20}, {420, 40}), "", 24, Ink);

    engine::Image* fill = nullptr;
    panel->Slider = AddBar(body, "Slider", {0, -42}, {400, 44}, Green, &fill);
    engine::Text* timer = AddText(*Fill(panel->Slider->gameObject(), "Timer"), "", 24, Color::white(),
                                  TextAnchor::MiddleCenter, false);
    AddOutline(timer->gameObject(), Ink, 2);
    panel->TimerText = timer;

    FButton ad = AddButton(body, "AdsButton", {0, -150}, {320, 80}, GreenButton, "", 26);
    AddImage(*Rect(ad.Root->gameObject(), "Icon", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {38, 0}, {46, 46}),
             "UI/AdIcon", Color::white());
    // Stretches with the button: 320 - 76 = 244 wide and centred 26 right of the middle, so it
    // covers 64 to 308 from the left edge and clears the icon, which ends at 61.
    RectTransform* caption = Rect(ad.Root->gameObject(), "Caption", {0, 0}, {1, 1}, {0.5f, 0.5f}, {26, 0}, {-76, -8});
    panel->AdButtonText = AddText(*caption, "", 24, Color::white(), TextAnchor::MiddleCenter, false);
    // The caption is made here and not by AddButton, so its outline has to be given to the
    // button's state by hand.
    ad.State->OuterOutline = AddOutline(caption->gameObject(), GreenButton.Outline, 2);
    ad.Button->onClick.Add<&UIBoostPanel::OnAdButtonClick>(panel);
    panel->AdsButtonGO = &ad.Root->gameObject();
    panel->UIButtonState = ad.State;
}

}  // namespace

void RegisterBoostPanelPrefab() { engine::Assets::RegisterPrefab(UIBoostPanelAddress, BuildBoostPanel); }

}  // namespace Tolvar::Content
