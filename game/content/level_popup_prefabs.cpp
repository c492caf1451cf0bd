/*
 * Builds the level's pop-ups from code. Five builders are registered in the asset catalogue by
 * address; each receives a root object, adds its panel component, lets Popup::BuildFrame make the
 * card around it, and places its content in the frame's inner rectangle. The builders store the
 * widgets that change at run time in the panel's fields and bind the buttons to methods of the
 * panel or its base. The welcome-back panel and the settings button skip the catalogue: their
 * functions build them at once under a parent the caller passes in.
 */
#include "game/content/level_popup_prefabs.h"

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/button_animation.h"
#include "game/content/hud_prefabs.h"
#include "game/content/popup_layout.h"
#include "game/interface/ui_gift_for_ad_panel.h"
#include "game/interface/ui_level.h"
#include "game/interface/ui_next_mine_panel.h"
#include "game/interface/ui_settings_panel.h"
#include "game/interface/ui_time_skip_panel.h"
#include "game/interface/ui_upper_ress.h"
#include "game/interface/ui_welcome_back_panel.h"

namespace Tolvar::Content {

namespace {

using namespace Layout;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Shared by all the cards here. The widest content is the welcome-back panel's pair of buttons,
// 405 units from edge to edge, so a wider row needs a wider card.
constexpr float CardWidth = 460;
constexpr Vector2 WideButton{250, 74};

// A counter-like view: a picture with its line of text under it; hidden until it is shown.
UIResView* AddRewardView(GameObject& row, const std::string& name, const std::string& sprite, const std::string& sid) {
    // The zero offset is only a starting point, because the row's layout group positions its
    // children.
    RectTransform* rect = Place(row, name, {0.5f, 0.5f}, {0, 0}, {190, 150});
    AddImage(*rect, "UI/PanelCard", Color{1, 1, 1, 0.7f});
    auto* view = rect->gameObject().AddComponent<UIResView>();
    view->ResIcons = Popup::AddIcon(rect->gameObject(), "Icon", sprite, {0, 20}, 86);
    RectTransform* label = Place(rect->gameObject(), "Amount", {0.5f, 0.5f}, {0, -50}, {180, 40});
    // An empty sid gives a blank label to be written at run time, as for ChestView; any other sid
    // gives a localised caption, as for NewCardView.
    view->ResAmount = sid.empty() ? AddText(*label, "", 20, Brown) : AddLocalisedText(*label, sid, 20, Brown);
    rect->gameObject().SetActive(false);
    return view;
}

// The completion pop-up. Both reward views are created here but start switched off, so a freshly
// built panel shows an empty reward row until a view is activated.
void BuildNextMinePanel(GameObject& root) {
    root.name = "UINextMinePanel";
    auto* panel = root.AddComponent<UINextMinePanel>();
    const Popup::FFrame frame = Popup::BuildFrame(root, *panel, "SID_LEVEL_COMPLETE", {CardWidth, 470});
    GameObject& inner = frame.Inner->gameObject();
    Popup::AddIcon(inner, "Trophy", "UI/Trophy", {0, 135}, 84);
    RectTransform* rewardLine = Place(inner, "RewardLabel", {0.5f, 0.5f}, {0, 72}, {400, 36});
    AddLocalisedText(*rewardLine, "SID_REWARD", 24, Brown);

    RectTransform* row = Place(inner, "Rewards", {0.5f, 0.5f}, {0, -30}, {400, 150});
    auto* layout = row->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    // Two views of 190 and this gap take 190 + 16 + 190 = 396 of the row's 400 units, so a third
    // view or a wider gap would not fit.
    layout->spacing = 16;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // Without forced expansion the spare width is not shared out among the children, so the views
    // stay together in the middle of the row.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    panel->ChestView = AddRewardView(row->gameObject(), "ChestView", "UI/LootBoxDefault", "");
    panel->NewCardView = AddRewardView(row->gameObject(), "NewCardView", "UI/CardDefault", "SID_NEW_CARD");

    const Popup::FButton next = Popup::AddButton(inner, "NextButton", {0, -170}, WideButton, GreenButton, "SID_NEXT_LEVEL");
    // The handler is bound to this panel instance, which is why the component is added before the
    // button is built.
    next.Button->onClick.Add<&UINextMinePanel::OnNextClick>(panel);
}

// Any pop-up will do: it only shows, and its buttons close it.
void BuildActivateAllMinesPanel(GameObject& root) {
    root.name = "UIActivateAllMinesPanel";
    auto* panel = root.AddComponent<UIPanelPopUp>();
    const Popup::FFrame frame = Popup::BuildFrame(root, *panel, "SID_NOT_YET", {CardWidth, 400});
    GameObject& inner = frame.Inner->gameObject();
    Popup::AddIcon(inner, "Mine", "UI/MineIcon", {0, 95}, 84);
    RectTransform* text = Place(inner, "Description", {0.5f, 0.5f}, {0, -5}, {390, 100});
    Popup::AddParagraph(*text, "SID_ACTIVATE_ALL_MINES", 23, Brown);
    const Popup::FButton ok = Popup::AddButton(inner, "OkButton", {0, -130}, WideButton, GreenButton, "SID_OK");
    // Close is a member of the base Panel, so the pointer is cast to that type to match the method
    // given to Add.
    ok.Button->onClick.Add<&ZarnPlugin::Panel::Close>(static_cast<ZarnPlugin::Panel*>(panel));
}

// A coin and a big number side by side.
engine::Text* AddCoinAmount(GameObject& parent, const std::string& name, Vector2 at) {
    RectTransform* rect = Place(parent, name, {0.5f, 0.5f}, at, {320, 60});
    Popup::AddIcon(rect->gameObject(), "Coin", "Resource/SOFT.png", {-115, 0}, 50);
    // The box is 320 - 60 = 260 wide and shifted 30 to the right, so it runs from -100 to 160. The
    // number is therefore centred to the right of the coin, whose middle is at -115.
    RectTransform* amount = MakeRect(rect->gameObject(), "Amount", {0, 0}, {1, 1}, {0.5f, 0.5f}, {30, 0}, {-60, 0});
    engine::Text* label = AddText(*amount, "0", 40, Color::white());
    AddOutline(*label, Brown, 2.5f);
    // Only the label is returned; the caller keeps it in the panel's field, and the coin needs no
    // further access.
    return label;
}

// Shows how much time was skipped and what it earned. SecondsText starts blank and ProfitText
// starts at "0"; both are handed to the panel to be filled in, while the captions around them are
// localised once here.
void BuildTimeSkipPanel(GameObject& root) {
    root.name = "UITimeSkipPanel";
    auto* panel = root.AddComponent<UITimeSkipPanel>();
    const Popup::FFrame frame = Popup::BuildFrame(root, *panel, "SID_TIME_SKIP", {CardWidth, 430});
    GameObject& inner = frame.Inner->gameObject();
    Popup::AddIcon(inner, "Hourglass", "UI/Hourglass", {0, 115}, 80);
    RectTransform* seconds = Place(inner, "Seconds", {0.5f, 0.5f}, {0, 45}, {400, 44});
    panel->SecondsText = AddText(*seconds, "", 32, Brown);
    RectTransform* earned = Place(inner, "EarnedLabel", {0.5f, 0.5f}, {0, -5}, {400, 34});
    AddLocalisedText(*earned, "SID_EARNED", 22, Brown);
    panel->ProfitText = AddCoinAmount(inner, "Profit", {0, -55});
    const Popup::FButton ok = Popup::AddButton(inner, "OkButton", {0, -145}, WideButton, GreenButton, "SID_OK");
    ok.Button->onClick.Add<&ZarnPlugin::Panel::Close>(static_cast<ZarnPlugin::Panel*>(panel));
}

// A row of the settings: its name on the left, a round switch with its two pictures on the right.
engine::Button* AddSwitchRow(GameObject& parent, const std::string& name, float y, const std::string& sid,
                             const std::string& onSprite, const std::string& offSprite, engine::Image*& on,
                             engine::Image*& off) {
    // Rows are placed by their middle: the settings use y = 150 and y = 62, which are 88 apart,
    // and with a height of 74 that leaves a gap of 14.
    RectTransform* row = Place(parent, name, {0.5f, 0.5f}, {0, y}, {390, 74});
    AddImage(*row, "UI/PanelButton", Color{1, 1, 1, 0.6f});
    // From the row's left edge to the switch.
    RectTransform* label = MakeRect(row->gameObject(), "Label", {0, 0}, {1, 1}, {0, 0.5f}, {20, 0}, {-120, 0});
    AddLocalisedText(*label, sid, 26, Brown, engine::TextAnchor::MiddleLeft);
    // Anchored to the row's right edge with its middle 44 units in, the 64-unit switch covers 12
    // to 76 units from that edge. The label ends 100 units from it, so 24 stay free between them.
    RectTransform* knob = MakeRect(row->gameObject(), "Switch", {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-44, 0}, {64, 64});
    engine::Image* disc = AddImage(*knob, "UI/Disc", Orange, true);
    // Both pictures lie on the same spot and neither is switched off here. They go back through
    // the reference parameters so that the panel can show the one that fits the setting.
    on = Popup::AddIcon(knob->gameObject(), "On", onSprite, {0, 0}, 40);
    off = Popup::AddIcon(knob->gameObject(), "Off", offSprite, {0, 0}, 40);
    auto* button = knob->gameObject().AddComponent<engine::Button>();
    // The disc is the button's graphic, so press feedback applies to it; the rest of the row is
    // not part of the button.
    button->targetGraphic = disc;
    knob->gameObject().AddComponent<ZarnPlugin::ButtonAnimation>();
    return button;
}

// Two switch rows, two link buttons and a version line, from top to bottom. The panel receives
// each picture, the version label and the clicks; no setting is read while building.
void BuildSettingsPanel(GameObject& root) {
    root.name = "UISettingsPanel";
    auto* panel = root.AddComponent<UISettingsPanel>();
    const Popup::FFrame frame = Popup::BuildFrame(root, *panel, "SID_SETTINGS", {CardWidth, 540});
    GameObject& inner = frame.Inner->gameObject();
    engine::Image* on = nullptr;
    engine::Image* off = nullptr;
    engine::Button* sounds = AddSwitchRow(inner, "Sounds", 150, "SID_SOUND", "UI/SoundOn", "UI/SoundOff", on, off);
    // Store the pair before the next row is built: the music row reuses the same two variables,
    // and its call overwrites them. Moved below that call, these lines would give the sound
    // setting the music pictures.
    panel->SFXOnImage = on;
    panel->SFXOffImage = off;
    sounds->onClick.Add<&UISettingsPanel::OnSoundsClick>(panel);
    engine::Button* music = AddSwitchRow(inner, "Music", 62, "SID_MUSIC", "UI/MusicOn", "UI/MusicOff", on, off);
    panel->MusicOnImage = on;
    panel->MusicOffImage = off;
    music->onClick.Add<&UISettingsPanel::OnMusicClick>(panel);

    const Popup::FButton terms = Popup::AddButton(inner, "TermsButton", {0, -45}, {390, 64}, OrangeButton, "SID_TERMS", 22);
    terms.Button->onClick.Add<&UISettingsPanel::OnTermsClick>(panel);
    const Popup::FButton privacy =
        Popup::AddButton(inner, "PrivacyButton", {0, -125}, {390, 64}, OrangeButton, "SID_PRIVACY", 22);
    privacy.Button->onClick.Add<&UISettingsPanel::OnPrivacyClick>(panel);
    RectTransform* version = Place(inner, "Version", {0.5f, 0.5f}, {0, -210}, {300, 30});
    // Left blank for the panel to fill; the text colour at 0.8 opacity keeps it quieter than the
    // rows above.
    panel->Version = AddText(*version, "", 18, Color{Brown.r, Brown.g, Brown.b, 0.8f});
}

void BuildGiftForAdPanel(GameObject& root) {
    root.name = "UIGiftForAdPanel";
    auto* panel = root.AddComponent<UIGiftForAdPanel>();
    const Popup::FFrame frame = Popup::BuildFrame(root, *panel, "", {CardWidth, 470});
    // The frame was built with an empty title, so the panel takes the label in order to write its
    // own heading.
    panel->TitleText = frame.Title;
    GameObject& inner = frame.Inner->gameObject();

    RectTransform* glow = Place(inner, "Glow", {0.5f, 0.5f}, {0, 70}, {190, 190});
    AddImage(*glow, "UI/Disc", Color{1, 0.86f, 0.45f, 0.55f});
    // ObjectsPart and ImagesPart share one place and size, 150 x 150 over the glow, and are two
    // alternative ways to show the gift: a unit's look or a flat picture.
    RectTransform* objects = Place(inner, "ObjectsPart", {0.5f, 0.5f}, {0, 70}, {150, 150});
    RectTransform* units = Fill(objects->gameObject(), "UnitsParent");
    AddImage(*units, "", Color::white());  // takes the unit's look
    panel->ObjectsPart = &objects->gameObject();
    panel->UnitsParent = units;
    RectTransform* images = Place(inner, "ImagesPart", {0.5f, 0.5f}, {0, 70}, {150, 150});
    RectTransform* picture = Fill(images->gameObject(), "MainImage");
    panel->MainImage = AddImage(*picture, "UI/GiftCoins", Color::white());
    panel->ImagesPart = &images->gameObject();
    // The panel starts in its picture form; showing a unit means switching this part on and
    // ImagesPart off, or the two would overlap.
    objects->gameObject().SetActive(false);

    RectTransform* amount = Place(inner, "Amount", {0.5f, 0.5f}, {0, -52}, {400, 56});
    panel->AmountText = AddText(*amount, "", 40, Color::white());
    AddOutline(*panel->AmountText, Brown, 2.5f);

    // The built-in caption is empty because the icon takes the left side. A separate label of 290
    // - 70 = 220 units, shifted 25 to the right, starts at -85, next to the icon's right edge at
    // -84.
    const Popup::FButton watch = Popup::AddButton(inner, "AdsButton", {0, -160}, {290, 76}, OrangeButton, "");
    Popup::AddIcon(watch.Rect->gameObject(), "AdIcon", "UI/AdIcon", {-105, 0}, 42);
    RectTransform* label = MakeRect(watch.Rect->gameObject(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {25, 0}, {-70, 0});
    engine::Text* text = AddLocalisedText(*label, "SID_WATCH_ADS", 26, Color::white());
    AddOutline(*text, OrangeButton.Outline, 2);
    watch.Button->onClick.Add<&UIGiftForAdPanel::OnAdButtonClick>(panel);
    // The panel keeps the button itself as well as receiving its click, so it can change the
    // button's state later.
    panel->AdsButton = watch.Button;
}

}  // namespace

// Hands the catalogue the builder functions, not finished objects. It has to run before one of
// these addresses is spawned, and each address must be the same constant the spawning code uses.
void RegisterLevelPopupPrefabs() {
    engine::Assets::RegisterPrefab(UINextMinePanelAddress, BuildNextMinePanel);
    engine::Assets::RegisterPrefab(UIActivateAllMinesPanelAddress, BuildActivateAllMinesPanel);
    engine::Assets::RegisterPrefab(TimeSkipPanelAddress, BuildTimeSkipPanel);
    engine::Assets::RegisterPrefab(UISettingPanelAddress, BuildSettingsPanel);
    engine::Assets::RegisterPrefab(UIGiftForAdPanelAddress, BuildGiftForAdPanel);
}

// Builds the panel at once, as a child of Panels, and returns it still switched off. The caller
// needs the returned pointer to fill and show it.
UIWelcomeBackPanel* BuildWelcomeBackPanel(GameObject& Panels) {
    GameObject* root = GameObject::Create("UIWelcomeBackPanel", &Panels);
    auto* panel = root->AddComponent<UIWelcomeBackPanel>();
    panel->DeleteOnClose = false;  // the scene keeps it for the next absence
    const Popup::FFrame frame = Popup::BuildFrame(*root, *panel, "SID_WELCOME_BACK", {CardWidth, 560});
    GameObject& inner = frame.Inner->gameObject();

    RectTransform* level = Place(inner, "LevelName", {0.5f, 0.5f}, {0, 185}, {400, 36});
    panel->LevelNameText = AddText(*level, "", 24, Brown);
    RectTransform* gone = Place(inner, "GoneFor", {0.5f, 0.5f}, {0, 140}, {400, 36});
    panel->GoneForText = AddText(*gone, "", 24, Brown);
    RectTransform* income = Place(inner, "Income", {0.5f, 0.5f}, {0, 80}, {400, 60});
    panel->IncomeText = Popup::AddParagraph(*income, "", 22, Brown);
    panel->IncomeAmountText = AddCoinAmount(inner, "IncomeAmount", {0, 15});

    // The "doubled" mark sits between the amount and the buttons. It starts hidden, and the panel
    // gets its object through DoubledGO to switch it on.
    RectTransform* doubled = Place(inner, "Doubled", {0.5f, 0.5f}, {0, -52}, {200, 42});
    AddImage(*doubled, "UI/PanelButton", Green);
    RectTransform* doubledText = Fill(doubled->gameObject(), "Label", 4);
    AddOutline(*AddLocalisedText(*doubledText, "SID_DOUBLED", 22, Color::white()), GreenButton.Outline, 2);
    panel->DoubledGO = &doubled->gameObject();
    doubled->gameObject().SetActive(false);

    // The two buttons are 195 wide with their middles at -105 and 105, so their inner edges lie at
    // -7.5 and 7.5, a gap of 15. Changing one width means moving both.
    const Popup::FButton ad = Popup::AddButton(inner, "AdButton", {-105, -170}, {195, 76}, OrangeButton, "");
    Popup::AddIcon(ad.Rect->gameObject(), "AdIcon", "UI/AdIcon", {-58, 0}, 40);
    RectTransform* adLabel = MakeRect(ad.Rect->gameObject(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {22, 0}, {-60, 0});
    AddOutline(*AddLocalisedText(*adLabel, "SID_DOUBLE", 24, Color::white()), OrangeButton.Outline, 2);
    ad.Button->onClick.Add<&UIWelcomeBackPanel::OnDoubleClick>(panel);
    panel->AdButton = ad.Button;
    const Popup::FButton get = Popup::AddButton(inner, "GetButton", {105, -170}, {195, 76}, GreenButton, "SID_COLLECT", 24);
    get.Button->onClick.Add<&UIWelcomeBackPanel::OnOkClick>(panel);
    panel->GetButton = get.Button;

    // Switched off last, once the content, fields and handlers are all in place, so activating the
    // panel needs no further set-up.
    root->SetActive(false);
    return panel;
}

void BuildSettingsButton(GameObject& Hud, UILevel& Level) {
    // Measured from the HUD's top right corner: with its middle 34 in and 100 down, the 54-unit
    // gear keeps 7 units to the right edge and starts 73 below the top.
    RectTransform* gear = MakeRect(Hud, "SettingsButton", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-34, -100}, {54, 54});
    engine::Image* disc = AddImage(*gear, "UI/Disc", Plate, true);
    Popup::AddIcon(gear->gameObject(), "Gear", "UI/Gear", {0, 0}, 36);
    auto* button = gear->gameObject().AddComponent<engine::Button>();
    button->targetGraphic = disc;
    gear->gameObject().AddComponent<ZarnPlugin::ButtonAnimation>();
    // The click goes straight to the level's own method, so the button needs no component of its
    // own to open the settings.
    button->onClick.Add<&UILevel::ShowSettingPanel>(&Level);
}

}  // namespace Tolvar::Content
