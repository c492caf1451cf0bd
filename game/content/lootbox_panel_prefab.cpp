/*
 * Builds the full-screen panel that opens a loot box, together with the two card templates it
 * creates rewards from. A screen-wide button sends each tap to the panel, an animator on the box
 * reports the end of its clip through a relay component, and rewards have two places: an enlarged
 * spot above the box and a grid over the whole screen. Everything visible hangs under one content
 * rectangle, so the panel can scale and fade it as a whole. The panel is registered by address,
 * while the templates are known only to the panel.
 */
#include "game/content/lootbox_panel_prefab.h"

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/content/hud_prefabs.h"
#include "game/content/popup_layout.h"
#include "game/interface/ui_animation_event.h"
#include "game/interface/ui_card_view.h"
#include "game/interface/ui_lootbox_open_panel.h"

namespace Tolvar::Content {

namespace {

using namespace Layout;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr Vector2 CardSize{120, 160};
// Doubles a card to 240 x 320 in the spot above the box; the grid shows cards at their plain size.
constexpr float ShownCardScale = 2;
constexpr float OpeningSec = 0.8f;
constexpr float BoxHiddenY = -320;

// The card's plate, its rarity outline, picture and name; shared by both templates.
UICardView* AddCardBase(GameObject& root) {
    // The templates start from a bare root, so the rectangle is added first: the image, the
    // outline and the child rectangles all build on it.
    auto* rect = root.AddComponent<RectTransform>();
    rect->sizeDelta = CardSize;
    auto* view = root.AddComponent<UICardView>();
    AddImage(*rect, "UI/PanelCard", Cream);
    view->RarityOutline = AddOutline(*rect, Brown, 3);
    view->RarityColors = {Color::Hex(0x8B5A2B), Green, Color::Hex(0x3A86FF), Orange};
    view->MainImage = Popup::AddIcon(root, "MainImage", "UI/CardDefault", {0, 14}, 70);
    RectTransform* title = Place(root, "Title", {0.5f, 0.5f}, {0, 60}, {112, 24});
    view->TitleText = AddText(*title, "", 14, Brown);
    return view;
}

// "x3" on an orange pill; hidden on a card until it is a reward.
engine::Text* AddGiftedAmount(GameObject& root, Vector2 at, Vector2 size, int fontSize) {
    RectTransform* pill = Place(root, "GiftedAmount", {0.5f, 0.5f}, at, size);
    AddImage(*pill, "UI/PanelButton", Orange);
    RectTransform* label = Fill(pill->gameObject(), "Text", 2);
    engine::Text* text = AddText(*label, "", fontSize, Color::white());
    AddOutline(*text, OrangeButton.Outline, 1.5f);
    // The text is returned, not the pill. Code that wants to hide the whole mark has to go through
    // the text's parent.
    return text;
}

// The template for a card reward: the common base plus a level line, a progress bar and the gifted
// amount.
void BuildCardReward(GameObject& root) {
    root.name = "UICardView";
    UICardView* view = AddCardBase(root);
    RectTransform* level = Place(root, "Level", {0.5f, 0.5f}, {0, -32}, {110, 20});
    view->LevelText = AddText(*level, "", 13, Brown);
    RectTransform* bar = Place(root, "Slider", {0.5f, 0.5f}, {0, -58}, {100, 16});
    AddImage(*bar, "UI/PanelButton", Plate);
    // Zero offsets make the fill's extent depend on its anchors alone, so it starts as wide as the
    // bar.
    RectTransform* fill = MakeRect(bar->gameObject(), "Fill", {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    view->SliderFillImage = AddImage(*fill, "UI/PanelButton", Green);
    view->SliderUpgradeColors = {Green, Orange};
    auto* slider = bar->gameObject().AddComponent<engine::Slider>();
    slider->fillRect = fill;
    // The slider only displays progress; a player cannot drag it.
    slider->interactable = false;
    view->Slider = slider;
    RectTransform* count = Fill(bar->gameObject(), "Count");
    view->SliderText = AddText(*count, "", 11, Color::white());
    AddOutline(*view->SliderText, Ink, 1);
    view->GiftedAmountText = AddGiftedAmount(root, {42, 80}, {46, 24}, 14);  // over the top corner, clear of the name
    // Switches off the pill, the label's parent; hiding just the label would leave an empty orange
    // shape on the card.
    view->GiftedAmountText->transform().parent()->gameObject().SetActive(false);
}

// The template for a resource uses the same view class but sets no level text, slider or slider
// text. Code that handles a UICardView has to allow for these being absent. Its amount pill stays
// visible from the start.
void BuildResourceReward(GameObject& root) {
    root.name = "UIResView";
    UICardView* view = AddCardBase(root);
    view->GiftedAmountText = AddGiftedAmount(root, {0, -50}, {96, 34}, 20);
}

void BuildLootboxOpenPanel(GameObject& root) {
    root.name = "UILootboxOpenPanel";
    root.AddComponent<RectTransform>()->StretchToParent();
    auto* panel = root.AddComponent<UILootboxOpenPanel>();
    // Both templates wrap a builder function directly, without a catalogue address, so each reward
    // made from them runs that function on a new root.
    panel->UICardViewPrefab = engine::Prefab("UICardView", BuildCardReward);
    panel->UIResViewPrefab = engine::Prefab("UIResView", BuildResourceReward);

    RectTransform* content = Fill(root, "Content");
    // The same rectangle serves for scaling and, through its canvas group, for fading. Content
    // added to root instead of inner would be left out of both.
    panel->ScalableRect = content;
    panel->InnerCGroup = content->gameObject().AddComponent<engine::CanvasGroup>();
    GameObject& inner = content->gameObject();

    // The whole screen takes the taps.
    RectTransform* overlay = Fill(inner, "Overlay");
    engine::Image* shade = AddImage(*overlay, "", Color{0.1f, 0.06f, 0.16f, 0.93f}, true);
    auto* tap = overlay->gameObject().AddComponent<engine::Button>();
    tap->targetGraphic = shade;
    // Without a transition, a tap does not tint the dark shade across the whole screen.
    tap->transition = engine::Selectable::Transition::None;
    tap->onClick.Add<&UILootboxOpenPanel::OnOverlayClick>(panel);

    RectTransform* holder = Place(inner, "Box", {0.5f, 0.5f}, {0, -180}, {230, 230});
    RectTransform* glow = Fill(holder->gameObject(), "Glow", -30);
    AddImage(*glow, "UI/Disc", Color{1, 0.85f, 0.4f, 0.35f});
    RectTransform* boxRect = Place(holder->gameObject(), "LootboxImage", {0.5f, 0.5f}, {0, BoxHiddenY}, {210, 210});
    panel->LootboxImage = AddImage(*boxRect, "UI/LootBoxDefault", Color::white());
    // The counter's middle is 20 units inside the holder's top right corner, so the 58-unit disc
    // sticks out by 9 on both sides.
    RectTransform* badge =
        MakeRect(holder->gameObject(), "Counter", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {58, 58});
    AddImage(*badge, "UI/Disc", Red);
    RectTransform* count = Fill(badge->gameObject(), "Amount");
    panel->CardsAmountText = AddText(*count, "0", 28, Color::white());
    AddOutline(*panel->CardsAmountText, Ink, 2);

    auto* relay = holder->gameObject().AddComponent<UIAnimationEvent>();
    panel->UIAnimationEvent = relay;
    auto* animator = holder->gameObject().AddComponent<engine::Animator>();
    // The event name in the clip and the handler's key below must be the same string, or the end
    // of the 0.8-second clip would never reach the relay.
    animator->clips = {{"Open", OpeningSec, false, {"OnAnimationComplete"}}};
    animator->eventHandlers["OnAnimationComplete"].Add<&UIAnimationEvent::OnAnimationComplete>(relay);
    // Disabled so that the clip does not start as soon as the panel appears; the panel holds the
    // animator to enable it.
    animator->SetEnabled(false);
    panel->LootboxAnimator = animator;

    RectTransform* name = Place(inner, "LootboxName", {0.5f, 0.5f}, {0, -335}, {480, 50});
    panel->LootboxNameText = AddText(*name, "", 34, Color::white());
    // The name starts fully transparent but active, so it can be faded in by its alpha.
    panel->LootboxNameText->color.a = 0;
    AddOutline(*panel->LootboxNameText, Ink, 2.5f);

    // The doubled card reaches from 150 - 160 = -10 to 310, above the box holder, whose top is at
    // -180 + 115 = -65.
    RectTransform* cards = Place(inner, "CardsOffsetParent", {0.5f, 0.5f}, {0, 150}, CardSize);
    cards->localScale = engine::Vector3{ShownCardScale, ShownCardScale, 1};
    panel->CardsOffsetParent = cards;

    // Over the box: the gathered rewards on the dark screen, four to a row.
    RectTransform* grid = MakeRect(inner, "CardsGridParent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddImage(*grid, "", Color{0.1f, 0.06f, 0.16f, 0.96f});
    auto* layout = grid->gameObject().AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = CardSize;
    layout->spacing = {8, 10};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Four cards and three gaps take 4 x 120 + 3 x 8 = 504 of the screen's 540 units; a fifth
    // column would not fit.
    layout->constraintCount = 4;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    auto* fade = grid->gameObject().AddComponent<engine::CanvasGroup>();
    // The grid covers the whole screen with a nearly opaque picture, so it must start invisible or
    // it would hide the box being opened.
    fade->alpha = 0;
    fade->blocksRaycasts = false;  // the taps go on reaching the screen behind
    panel->CardsGridParent = grid;

    // Added after the grid, so the hint lies over it and stays readable when the gathered rewards
    // are shown.
    RectTransform* hint = MakeRect(inner, "TapHint", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 60}, {480, 36});
    AddLocalisedText(*hint, "SID_TAP_TO_CONTINUE", 22, Color{1, 1, 1, 0.75f});
}

}  // namespace

void RegisterLootboxPanelPrefab() { engine::Assets::RegisterPrefab(UILootboxOpenPanelAddress, BuildLootboxOpenPanel); }

}  // namespace Tolvar::Content
