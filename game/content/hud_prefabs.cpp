/*
 * Builds the level's HUD, the toast-like info panel and the overlay shown between scenes.
 * BuildLevelHUD makes the canvas and its UILevel first, then hands both to one builder per part,
 * and each part stores what the level needs in UILevel's fields. Some builders read fields that
 * earlier ones filled, so their order counts. Larger pop-ups are not built here but kept as
 * addresses in UILevel. The info panel is a registered template, and the overlay is a separate
 * root with its own canvas.
 */
#include "game/content/hud_prefabs.h"

#include <string>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/gradient.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/button_animation.h"
#include "game/content/box_view_prefabs.h"
#include "game/content/slot_machine_prefabs.h"
#include "game/content/hint_prefabs.h"
#include "game/content/level_popup_prefabs.h"
#include "game/content/lower_buttons_prefab.h"
#include "game/content/reward_effect_prefabs.h"
#include "game/content/scene_sounds.h"
#include "game/content/shop_prefabs.h"
#include "game/content/ui_layout.h"
#include "game/interface/show_hide_element.h"
#include "game/content/card_panel_prefabs.h"
#include "game/interface/ui_add_unit_button.h"
#include "game/interface/ui_button_state.h"
#include "game/interface/ui_info_panel.h"
#include "game/interface/ui_level.h"
#include "game/interface/ui_loader_between.h"
#include "game/interface/ui_popups.h"
#include "game/interface/ui_slot_machine_panel.h"
#include "game/interface/ui_upper_ress.h"
#include "game/interface/ui_welcome_back_panel.h"

namespace Tolvar::Content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using namespace Layout;

constexpr float CounterHeight = 46;
// Two less than CounterHeight, so a centred icon stays one unit inside the pill at top and bottom.
constexpr float IconSize = 44;

// A counter: a dark pill with its icon over the left end and a big white number.
engine::Text* AddCounter(GameObject& parent, const std::string& name, float x, float width, const std::string& icon,
                         engine::Image** iconOut = nullptr) {
    RectTransform* pill = Place(parent, name, {0.5f, 0.5f}, {x, 0}, {width, CounterHeight});
    AddImage(*pill, "UI/Pill", Plate);
    // An empty icon name means a text-only counter, as for the level name. No image is made then
    // and iconOut is left untouched, so callers must set their pointer to null beforehand, as
    // AddResView does.
    const bool withIcon = !icon.empty();
    if (withIcon) {
        // The icon's centre is 18.48 from the pill's left end and its half width is 22, so it
        // sticks out by about 3.5.
        RectTransform* iconRect = MakeRect(pill->gameObject(), "Icon", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                                           {IconSize * 0.42f, 0}, {IconSize, IconSize});
        engine::Image* iconImage = AddImage(*iconRect, icon, Color::white());
        if (iconOut) *iconOut = iconImage;
    }
    // The label stretches with the pill, less this room, and moves right to clear the icon. On the
    // 160 wide gold pill it is 160 - 39.6 = 120.4 wide and runs from 37.4 to 157.8. Without an
    // icon it is centred with 6 free on each side.
    const float iconRoom = withIcon ? IconSize * 0.9f : 12.f;
    RectTransform* amount = MakeRect(pill->gameObject(), "Amount", {0, 0}, {1, 1}, {0.5f, 0.5f},
                                     {withIcon ? IconSize * 0.4f : 0.f, 0}, {-iconRoom, 0});
    engine::Text* label = AddText(*amount, "0", 22, Color::white());
    label->resizeTextForBestFit = true;  // "999.99 K" and big gem counts stay inside the pill
    label->resizeTextMinSize = 9;  // only the largest counts come near it
    AddOutline(*label, Ink);
    return label;
}

UIResView* AddResView(GameObject& bar, const std::string& name, float x, float width, const std::string& icon) {
    engine::Image* iconImage = nullptr;
    engine::Text* amount = AddCounter(bar, name, x, width, icon, &iconImage);
    // AddCounter returns only the label, whose parent is the pill. The view goes on the pill so
    // that it sits above both the icon and the amount.
    auto* view = amount->gameObject().parent()->AddComponent<UIResView>();
    view->ResIcons = iconImage;
    view->ResAmount = amount;
    return view;
}

void BuildResourceBar(GameObject& hud, UILevel& level) {
    RectTransform* bar = MakeRect(hud, "UIUpperRess", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, ResourceBarHeight});
    AddImage(*bar, "", Color{Brown.r, Brown.g, Brown.b, 0.92f});
    // Centred on the bar's lower edge, so half of its 4 units hang below the bar.
    RectTransform* edge = MakeRect(bar->gameObject(), "Edge", {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 4});
    AddImage(*edge, "", Orange);
    auto* upper = bar->gameObject().AddComponent<UIUpperRess>();
    level.UIUpperRess = upper;

    // The phone's width, centred, whatever the window's width.
    RectTransform* row = Place(bar->gameObject(), "Counters", {0.5f, 0.5f}, {0, 1}, {530, CounterHeight});
    // Coins grow longest ("100.20 K"): their pill is the widest. The pills keep a gap of 13 between
    // them, wide enough for the icon that stands a little out of each pill's left end.
    upper->GoldRes = AddResView(row->gameObject(), "GoldRes", -184.5f, 160, "Resource/SOFT.png");
    // The four pills run from -264.5 to -104.5, -91.5 to 8.5, 21.5 to 121.5 and 134.5 to 264.5,
    // which is 529 of the row's 530. Widening one means moving its neighbours and finding the room
    // elsewhere.
    upper->HardRes = AddResView(row->gameObject(), "HardRes", -41.5f, 100, "Resource/HARD.png");
    upper->ElixirRes = AddResView(row->gameObject(), "ElixirRes", 71.5f, 100, "Resource/ELIXIR.png");
    // Room for "Уровень 12" as well as "Level 12".
    engine::Text* name = AddCounter(row->gameObject(), "LevelName", 199.5f, 130, "");
    // Smaller than the 22 that AddCounter gives the resource amounts, since this pill holds a word
    // as well as a number.
    name->fontSize = 20;
    level.LevelName = name;
}

void BuildAddUnitButton(GameObject& hud, UILevel& level) {
    // Over the bottom border row only: the forge's cells above it stay clear.
    RectTransform* root = Place(hud, "UIAddUnitButton", {0.5f, 0}, {0, 44}, {168, 72});
    // The last argument makes the plate take taps, so the whole button area reacts and the
    // pictures on top need not.
    engine::Image* outer = AddImage(*root, "UI/ButtonPlate", Color::Hex(0x168A80), true);
    auto* button = root->gameObject().AddComponent<engine::Button>();
    button->targetGraphic = outer;
    button->transition = engine::Selectable::Transition::None;  // the looks come from the colour sets
    root->gameObject().AddComponent<ZarnPlugin::ButtonAnimation>();
    AddButtonClickSound(root->gameObject());

    // The inset of 4 leaves the outer plate visible as a rim around the gradient.
    RectTransform* inner = Fill(root->gameObject(), "Inner", 4);
    engine::Image* innerImage = AddImage(*inner, "UI/ButtonPlate", Color::white());
    auto* gradient = inner->gameObject().AddComponent<engine::Gradient>();
    gradient->startColor = Color::Hex(0x7CEBDD);
    gradient->endColor = Color::Hex(0x2EC4B6);

    RectTransform* egg = Place(root->gameObject(), "Icon", {0.5f, 0.5f}, {-50, 7}, {46, 46});
    AddImage(*egg, "UI/AddUnitIcon", Color::white());
    RectTransform* coin = Place(root->gameObject(), "CoinIcon", {0.5f, 0.5f}, {-6, 0}, {28, 28});
    AddImage(*coin, "Resource/SOFT.png", Color::white());
    // The pivot is on the left edge, so the text starts at 10, just past the coin, which ends at
    // 8. It stops at 82, inside the button's half width of 84.
    RectTransform* costRect =
        MakeRect(root->gameObject(), "Cost", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {10, 0}, {72, 40});
    engine::Text* cost = AddText(*costRect, "0", 28, Color::white(), TextAnchor::MiddleLeft);
    cost->resizeTextForBestFit = true;  // "131.07 K" shrinks to stay on the button
    cost->resizeTextMinSize = 14;
    engine::Outline* costOutline = AddOutline(*cost, Color::Hex(0x0B5E57), 2);

    // The next unit's level, a badge across the foot of the egg.
    RectTransform* badge = Place(root->gameObject(), "LevelBadge", {0.5f, 0.5f}, {-50, -20}, {60, 22});
    // The egg's lower edge is at -16 and the badge spans -31 to -9, so they overlap by 7 and the
    // badge stays within the button's foot at -36.
    AddImage(*badge, "UI/BadgePlate", Orange);
    RectTransform* levelRect = Fill(badge->gameObject(), "LevelText");
    engine::Text* levelText = AddText(*levelRect, "", 14, Color::white());
    AddOutline(*levelText, Brown, 1);

    auto* state = root->gameObject().AddComponent<UIButtonState>();
    state->Button = button;
    state->OuterImage = outer;
    state->Gradient = gradient;
    state->InnerImage = innerImage;
    state->OuterOutline = costOutline;
    // Both sets use one order: cost outline, outer plate, gradient start, gradient end. The active
    // set repeats the colours given to those parts above, so a new look must be changed in both
    // places or the button will alter when its state is first applied.
    state->ActiveColors = {Color::Hex(0x0B5E57), Color::Hex(0x168A80), Color::Hex(0x7CEBDD), Color::Hex(0x2EC4B6)};
    state->InactiveColors = {Color::Hex(0x4A4A4A), Color::Hex(0x767676), Color::Hex(0xCFCFCF), Color::Hex(0x9C9C9C)};

    auto* unitButton = root->gameObject().AddComponent<UIAddUnitButton>();
    unitButton->Cost = cost;
    unitButton->LevelText = levelText;
    unitButton->UIButtonState = state;
    // BuildHintRoutine copies this pointer, so it must be set before that builder runs.
    level.UnitBtn = unitButton;
}

void BuildUnitCounter(GameObject& hud, UILevel& level) {
    // On top of the button, over the forge: the bottom bar's buttons take the border row.
    RectTransform* anchor = Place(hud, "UnitCounter", {0.5f, 0}, {0, 100}, {124, CounterHeight});
    engine::Text* count = AddCounter(anchor->gameObject(), "SpawnedUnits", 0, 124, "UI/UnitsIcon");
    // Replaces the single "0" from AddCounter, since this counter shows a pair.
    count->text = "0/0";
    level.SpawnedUnits = count;
    level.TextColors = {Color::white(), Red};
}

// Stores addresses only; no panel is created here. Each address must be registered before its
// panel is asked for, and of these RegisterHudPrefabs registers just the info panel.
void SetPanelRefs(UILevel& level) {
    level.UILootboxOpenPanelRef = UILootboxOpenPanelAddress;
    level.UINextMinePanelRef = UINextMinePanelAddress;
    level.UIUpgradePopUpRef = UIUpgradePopUpAddress;
    level.UINewCardRef = UINewCardAddress;
    level.UIUpgradeMinePanelRef = UIUpgradeMinePanelAddress;
    level.UIActivateAllMinesPanelRef = UIActivateAllMinesPanelAddress;
    level.UINotEnoughPanelRef = UINotEnoughPanelAddress;
    level.UISettingPanelRef = UISettingPanelAddress;
    level.UIBoxInfoPanelRef = UIBoxInfoPanelAddress;
    level.UIInfoPanelRef = UIInfoPanelAddress;
    level.TimeSkipPanelRef = TimeSkipPanelAddress;
    level.UIBoostPanelRef = UIBoostPanelAddress;
    level.UIGiftForAdPanelRef = UIGiftForAdPanelAddress;
    level.UIUpSuccessfulPanelRef = UIUpSuccessfulPanelAddress;
}

void BuildInfoPanel(GameObject& root) {
    root.name = "UIInfoPanel";
    auto* rect = root.AddComponent<RectTransform>();
    rect->StretchToParent();
    auto* panel = root.AddComponent<UIInfoPanel>();

    // Slides down from above the screen to just under the resource bar.
    RectTransform* slide = MakeRect(root, "Slide", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 60}, {440, 60});
    AddImage(*slide, "UI/ToastPlate", Brown);
    // The cream card is inset by 3, leaving the brown plate as a border.
    RectTransform* card = Fill(slide->gameObject(), "Card", 3);
    AddImage(*card, "UI/ToastPlate", Cream);
    RectTransform* textRect = Fill(card->gameObject(), "Description", 8);
    engine::Text* description = AddText(*textRect, "", 21, Brown);
    description->horizontalOverflow = engine::HorizontalWrapMode::Wrap;

    auto* she = slide->gameObject().AddComponent<ShowHideElement>();
    she->ElementRect = slide;
    she->bMove = true;
    // Must equal the position the slide was made with, or the first showing would start from a
    // different place than later ones.
    she->HiddenPosition = {0, 60};
    // The plate's half height is 30, so a centre 42 below the bar leaves a gap of 12 between them.
    she->ShownPosition = {0, -ResourceBarHeight - 42};
    she->Duration = 0.3f;
    // OutBack runs a little past its target and settles back, so the plate briefly dips below the
    // shown position.
    she->Ease = engine::Ease::OutBack;
    // Only the slide is switched off. The root with UIInfoPanel stays active and can still take a
    // message and show it.
    slide->gameObject().SetActive(false);

    panel->Description = description;
    panel->SHE = she;
}

}  // namespace

void RegisterHudPrefabs() { engine::Assets::RegisterPrefab(UIInfoPanelAddress, BuildInfoPanel); }

// UILevel is added before any part is built because the builders write into it. The returned
// pointer belongs to a component on the new HUD object under GameModeRoot.
UILevel* BuildLevelHUD(GameObject& GameModeRoot) {
    GameObject* hud = GameObject::Create("UILevel", &GameModeRoot);
    hud->AddComponent<RectTransform>();
    auto* canvas = hud->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 10;
    auto* level = hud->AddComponent<UILevel>();

    BuildResourceBar(*hud, *level);
    BuildLowerButtons(*hud, *level);
    BuildUnitCounter(*hud, *level);
    BuildAddUnitButton(*hud, *level);
    BuildAdChestView(*hud);
    // Must follow BuildAddUnitButton: the hint routine takes Level.UnitBtn at once and would keep
    // an unset pointer if built earlier.
    BuildHintRoutine(*hud, *level);
    BuildSettingsButton(*hud, *level);
    BuildCardsPanel(*hud, *level);
    RectTransform* panels = Fill(*hud, "UIPanels");
    // The container fills the HUD, and the shop, slot machine and welcome-back panels are built
    // inside it, so it has to exist before them.
    level->UIPanels = panels;
    BuildShopPanel(panels->gameObject(), *level);
    level->UISlotMachinePanel = BuildSlotMachinePanel(panels->gameObject());
    level->UIWelcomeBackPanel = BuildWelcomeBackPanel(panels->gameObject());
    auto* popups = hud->AddComponent<UIPopups>();
    // The link runs both ways: UIPopups reaches the level's fields through Level, and the level
    // finds the pop-ups through UIPopups.
    popups->Level = level;
    level->UIPopups = popups;
    SetPanelRefs(*level);
    level->UIResVFXPrefab = ResVFXBunchPrefab();
    return level;
}

// Makes the overlay as a root object of its own, outside the game mode's tree. With bShown it
// starts opaque and active, covering the screen from the start; without it, it starts transparent
// and inactive.
void BuildTransitionOverlay(bool bShown) {
    GameObject* root = GameObject::Create("UILoaderBetween");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Far above the HUD's 10, so the overlay also covers every part of the HUD's canvas.
    canvas->sortingOrder = 100;
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->alpha = bShown ? 1.f : 0.f;
    auto* overlay = root->AddComponent<UILoaderBetween>();
    overlay->FadeGroup = group;

    RectTransform* background = Fill(*root, "Background");
    AddImage(*background, "", Sky, true);  // takes the taps while it covers the screen

    RectTransform* normal = Fill(*root, "Normal");
    // The background is a sibling of this object, not a child, so hiding the title and icons
    // leaves the screen covered.
    overlay->NormalObject = &normal->gameObject();
    // The game's name is a name, the same in every language.
    RectTransform* title = Place(normal->gameObject(), "Title", {0.5f, 0.5f}, {0, 60}, {500, 120});
    engine::Text* titleText = AddText(*title, "Tolvar", 84, Color::white());
    AddOutline(*titleText, Brown, 2);
    RectTransform* icons = Place(normal->gameObject(), "Icons", {0.5f, 0.5f}, {0, -60}, {200, 64});
    const char* glyphs[] = {"Resource/SOFT.png", "UI/AddUnitIcon", "Resource/HARD.png"};
    for (int i = 0; i < 3; ++i) {
        // Centres fall at -70, 0 and 70. With icons 56 wide that leaves gaps of 14 and a total of
        // 196, inside the 200 wide row; a fourth glyph would need new spacing.
        RectTransform* icon = Place(icons->gameObject(), "Icon", {0.5f, 0.5f}, {-70.f + 70.f * static_cast<float>(i), 0},
                                    {56, 56});
        AddImage(*icon, glyphs[i], Color::white());
    }
    // Comes last, once the whole tree and FadeGroup are in place.
    if (!bShown) root->SetActive(false);
}

}  // namespace Tolvar::Content
