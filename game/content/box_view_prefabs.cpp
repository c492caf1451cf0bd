/*
 * Builds two object trees in code: the box information pop-up, whose builder is registered under
 * an address for later use, and the free chest on the HUD, which is built at once under the object
 * passed in. In both, the view component is added early and collects pointers to its parts as they
 * are made. Alternatives that share one place, such as the price and the claim text or the timer
 * and the open label, are all built up front, so changing state means switching objects rather
 * than creating them.
 */
#include "game/content/box_view_prefabs.h"

#include <string>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/button_animation.h"
#include "game/content/hud_prefabs.h"
#include "game/content/popup_layout.h"
#include "game/interface/ui_ad_chest_view.h"
#include "game/interface/ui_box_info_panel.h"
#include "game/interface/ui_button_state.h"
#include "game/interface/ui_mini_card_view.h"
#include "game/interface/ui_upper_ress.h"

namespace Tolvar::Content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using namespace Layout;
using namespace Popup;

constexpr Color DarkGlass{0.12f, 0.07f, 0.03f, 0.72f};  // under a small label
// AddMiniCardRow's spacing is centred for three: a fourth row would land at x 220, outside the 340
// wide container.
constexpr int MiniRows = 3;

// An icon and a range side by side, centred on the card.
engine::Text* AddRangeRow(GameObject& card, const std::string& name, float y, const std::string& icon) {
    RectTransform* row = Place(card, name, {0.5f, 0.5f}, {0, y}, {300, 48});
    AddImage(*row, "UI/Pill", Color{Brown.r, Brown.g, Brown.b, 0.12f});
    RectTransform* iconRect = Place(row->gameObject(), "Icon", {0, 0.5f}, {30, 0}, {40, 40});
    AddImage(*iconRect, icon, Color::white());
    // Stretched over the row less 64, so 236 wide, and shifted 24 right: it covers 56 to 292 from
    // the row's left edge, and the icon ends at 50.
    RectTransform* amount = MakeRect(row->gameObject(), "Amount", {0, 0}, {1, 1}, {0.5f, 0.5f}, {24, 0}, {-64, 0});
    return AddText(*amount, "0 - 0", 26, Brown);
}

// Rows stand side by side, 100 wide and 110 apart: indexes 0, 1 and 2 land at x -110, 0 and 110. A
// row starts inactive, so an unused one stays out of sight until it is switched on.
UIMiniCardView* AddMiniCardRow(GameObject& parent, int index) {
    RectTransform* row = Place(parent, "UIMiniCardView" + std::to_string(index), {0.5f, 0.5f},
                               {-110.f + 110.f * static_cast<float>(index), 0}, {100, 40});
    AddImage(*row, "UI/Pill", Orange);
    RectTransform* iconRect = Place(row->gameObject(), "Icon", {0, 0.5f}, {20, 0}, {30, 30});
    AddImage(*iconRect, "UI/CardIcon", Color::white());
    // In a row 100 wide the text covers 36 to 96 from the left edge, just past the icon, which
    // ends at 35.
    RectTransform* amount = MakeRect(row->gameObject(), "Amount", {0, 0}, {1, 1}, {0.5f, 0.5f}, {16, 0}, {-40, 0});
    auto* view = row->gameObject().AddComponent<UIMiniCardView>();
    view->CardsAmount = AddText(*amount, "0-0", 20, Color::white());
    AddOutline(*view->CardsAmount, Brown, 1);
    row->gameObject().SetActive(false);
    return view;
}

// The price and the claim text are both built over the middle of one button and both are left
// active, so showing one of them means switching the other off.
void BuildMainButton(GameObject& card, UIBoxInfoPanel& panel) {
    FButton main = AddLookButton(card, "MainButton", {0.5f, 0.5f}, {0, -226}, {240, 70}, "", GreenLook());
    panel.MainButton = main.Button;
    // Either the price in gems, or the claim text.
    RectTransform* hard = Place(main.Rect->gameObject(), "HardView", {0.5f, 0.5f}, {0, 0}, {200, 56});
    RectTransform* gem = Place(hard->gameObject(), "Icon", {0.5f, 0.5f}, {-40, 0}, {40, 40});
    // The pivot is on the left edge, so the price starts at x -14 whatever its length and grows to
    // the right; the gem's right edge is at -20.
    RectTransform* price = MakeRect(hard->gameObject(), "Amount", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {-14, 0},
                                    {110, 50});
    auto* hardView = hard->gameObject().AddComponent<UIResView>();
    hardView->ResIcons = AddImage(*gem, "Resource/HARD.png", Color::white());
    hardView->ResAmount = AddText(*price, "0", 28, Color::white(), TextAnchor::MiddleLeft);
    AddOutline(*hardView->ResAmount, Color::Hex(0x0B5E57), 2);
    panel.HardView = hardView;
    RectTransform* claim = Fill(main.Rect->gameObject(), "ClaimText", 8);
    panel.ClaimText = AddText(*claim, "", 26, Color::white());
    AddOutline(*panel.ClaimText, Color::Hex(0x0B5E57), 2);
}

void BuildBoxInfoPanel(GameObject& root) {
    root.name = "UIBoxInfoPanel";
    root.AddComponent<RectTransform>()->StretchToParent();
    auto* panel = root.AddComponent<UIBoxInfoPanel>();
    RectTransform* background = Fill(root, "Background");
    // Alpha 0 keeps the backdrop invisible until its colour is changed. It is a sibling of the
    // frame, so the frame's scale and CanvasGroup do not affect it.
    panel->Background = AddPlate(*background, Color{0.09f, 0.06f, 0.1f, 0}, true);

    RectTransform* frame = Place(root, "Frame", {0.5f, 0.5f}, {0, 0}, {470, 580});
    // The card and the close button both hang under this frame, so scaling it or fading its
    // CanvasGroup treats them as one piece.
    panel->ScalableRect = frame;
    panel->InnerCGroup = frame->gameObject().AddComponent<engine::CanvasGroup>();
    RectTransform* card = AddCard(*frame);
    GameObject& c = card->gameObject();

    RectTransform* title = Place(c, "Title", {0.5f, 1}, {0, -40}, {360, 46});
    panel->Title = AddText(*title, "", 30, Brown);
    FButton close = AddLookButton(frame->gameObject(), "CloseButton", {1, 1}, {-34, -34}, {56, 56}, "", OrangeLook(),
                                  "UI/CloseIcon");
    panel->CloseButton = close.Button;  // the pop-up binds it to Close

    RectTransform* chest = Place(c, "ChestImage", {0.5f, 0.5f}, {0, 150}, {140, 140});
    panel->ChestImage = AddImage(*chest, "", Color::white());
    panel->ElixirAmount = AddRangeRow(c, "ElixirAmount", 50, "Resource/ELIXIR.png");
    panel->CardsAmount = AddRangeRow(c, "CardsAmount", -6, "UI/CardIcon");

    RectTransform* atLeast = Place(c, "ContainsAtLeast", {0.5f, 0.5f}, {0, -60}, {420, 30});
    AddLocalisedText(*atLeast, "SID_CONTAINS_AT_LEAST", 20, Brown);
    // The object is kept rather than its text, so the heading can be switched on and off as a
    // whole.
    panel->ContainsAtLeast = &atLeast->gameObject();
    RectTransform* rows = Place(c, "MiniCards", {0.5f, 0.5f}, {0, -98}, {340, 44});
    // Added in index order, so UIMiniCardViews runs from left to right as on screen.
    for (int i = 0; i < MiniRows; ++i) panel->UIMiniCardViews.emplace_back(AddMiniCardRow(rows->gameObject(), i));

    RectTransform* info = Place(c, "InfoText", {0.5f, 0.5f}, {0, -150}, {400, 56});
    panel->InfoText = AddText(*info, "", 19, Brown);
    // Breaks a long sentence into lines at the box's width of 400 instead of letting it run past
    // the card.
    panel->InfoText->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    BuildMainButton(c, *panel);
}

}  // namespace

void RegisterBoxViewPrefabs() { engine::Assets::RegisterPrefab(UIBoxInfoPanelAddress, BuildBoxInfoPanel); }

UIAdChestView* BuildAdChestView(GameObject& Hud) {
    // Over the border wall right of the level gate, under the resource bar, left of the settings.
    RectTransform* root = MakeRect(Hud, "UIAdChestView", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-120, -140}, {116, 126});
    auto* view = root->gameObject().AddComponent<UIAdChestView>();

    RectTransform* chest = Place(root->gameObject(), "Chest", {0.5f, 1}, {0, -34}, {68, 68});
    view->FrameImage = AddImage(*chest, "UI/BadgePlate", Brown, true);
    view->ColorsPalette = {Orange, Brown};
    view->BoxButton = chest->gameObject().AddComponent<engine::Button>();
    view->BoxButton->targetGraphic = view->FrameImage.Get();
    view->BoxButton->onClick.Add<&UIAdChestView::OnBoxClick>(view);
    chest->gameObject().AddComponent<ZarnPlugin::ButtonAnimation>();
    RectTransform* icon = Place(chest->gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {56, 56});
    AddImage(*icon, "LootBox/FREE.png", Color::white());
    auto* pulse = icon->gameObject().AddComponent<engine::Animator>();
    pulse->clips = {engine::AnimationClip{"CanTake", 0.9f, true, {}}};
    // Starts disabled, so the icon stays still until the animator is enabled.
    pulse->SetEnabled(false);
    view->CanTake_Animator = pulse;

    RectTransform* timers = Place(root->gameObject(), "TimerTexts", {0.5f, 0}, {0, 42}, {116, 26});
    AddImage(*timers, "UI/Pill", DarkGlass);
    view->TimerTexts = &timers->gameObject();
    view->TimerText = AddText(*Fill(timers->gameObject(), "TimerText", 2), "", 17, Color::white());

    // Has the same place and size as TimerTexts, so one stands in for the other. The timer starts
    // active and this label hidden, which keeps them from overlapping at first.
    RectTransform* open = Place(root->gameObject(), "OpenText", {0.5f, 0}, {0, 42}, {116, 26});
    AddImage(*open, "UI/Pill", Orange);
    AddLocalisedText(*Fill(open->gameObject(), "Label", 2), "SID_OPEN_CHEST", 17, Color::white());
    view->OpenText = &open->gameObject();
    open->gameObject().SetActive(false);

    // The foot of the stack. Measured from the root's bottom edge, this strip covers 0 to 26, the
    // timer or open label 29 to 55, and the chest 58 to 126, so a taller strip would run into its
    // neighbour.
    RectTransform* ads = Place(root->gameObject(), "AdsView", {0.5f, 0}, {0, 13}, {116, 26});
    AddImage(*ads, "UI/Pill", Color::Hex(0x168A80));
    RectTransform* adIcon = Place(ads->gameObject(), "Icon", {0, 0.5f}, {13, 0}, {22, 22});
    AddImage(*adIcon, "UI/AdIcon", Color::white());
    // Covers 24 to 114 of the strip's 116, starting exactly where the icon ends.
    RectTransform* adsText = MakeRect(ads->gameObject(), "AdsText", {0, 0}, {1, 1}, {0.5f, 0.5f}, {11, 0}, {-26, -2});
    view->AdsText = AddText(*adsText, "", 15, Color::white());
    view->AdsView = &ads->gameObject();
    ads->gameObject().SetActive(false);
    return view;
}

}  // namespace Tolvar::Content
