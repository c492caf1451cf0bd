/*
 * Builds, in code, the card views, the cards collection and the card pop-ups and panels as trees
 * of objects. Each builder creates its rectangles, images and texts, stores the ones its panel
 * component needs in that component's fields, and binds the buttons to its methods. The card view
 * is the shared piece: the collection refers to it by address, and the pop-ups and big panels
 * embed a passive copy of it. RegisterCardPanelPrefabs ties the builders to their addresses and
 * must run before a card view is embedded. The cards collection is the exception: it is built
 * straight into the HUD, kept hidden and handed to the level.
 */
#include "game/content/card_panel_prefabs.h"

#include <string>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/content/hud_prefabs.h"
#include "game/content/panel_kit.h"
#include "game/interface/ui_button_state.h"
#include "game/interface/ui_card_upgrade_popup_panel.h"
#include "game/interface/ui_card_view.h"
#include "game/interface/ui_cards_panel.h"
#include "game/interface/ui_level.h"
#include "game/interface/ui_mine_upgrade_popup_panel.h"
#include "game/interface/ui_new_card_panel.h"
#include "game/interface/ui_not_enough_ress_panel.h"
#include "game/interface/ui_upgraded_panel.h"

namespace Tolvar::Content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using namespace PanelKit;

// One size for the card's root, the grid cells and the slot of an embedded card. Changing it also
// moves the grid's fit: three columns of 150 with two gaps of 16 take 482 of the grid's 500 units.
constexpr Vector2 CardSize{150, 196};
constexpr Color Plate{0.12f, 0.07f, 0.03f, 0.6f};
constexpr Color SoftGreen = Color::Hex(0x3DDC84);

// Rarity outlines: grey-brown, green, blue, gold.
const std::vector<Color> RarityColors = {Color::Hex(0xA07850), Color::Hex(0x2EC4B6), Color::Hex(0x3A86FF),
                                         Color::Hex(0xFFB703)};

// ---- The card view ----

void BuildCardView(GameObject& root) {
    root.name = "UICardView";
    auto* rect = root.AddComponent<RectTransform>();
    rect->sizeDelta = CardSize;
    auto* view = root.AddComponent<UICardView>();
    // The plate sits on the root itself and takes the pointer for the whole card. EmbedCardView
    // relies on that place: it finds this image and the button on the root to make a copy passive.
    engine::Image* plate = AddImage(*rect, "", Color::white(), true);
    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = plate;
    button->transition = engine::Selectable::Transition::None;
    button->onClick.Add<&UICardView::OnCardClick>(view);
    view->MainButton = button;
    view->RarityOutline = AddOutline(root, RarityColors[0], 4);
    view->RarityColors = RarityColors;
    view->TextRarityColors = RarityColors;
    view->SliderUpgradeColors = {SoftGreen, Orange};

    // Siblings draw in the order they are made, so the well comes first and the picture lies on
    // it, 84 units inside 124 by 104.
    RectTransform* well = Place(root, "PictureWell", {0, 24}, {124, 104});
    AddImage(*well, "", Shade);
    view->MainImage = AddImage(*Place(root, "Picture", {0, 24}, {84, 84}), "", Color::white());
    view->TitleText = AddText(*Place(root, "Title", {0, 86}, {140, 20}), "", 15, Brown, TextAnchor::MiddleCenter, false);
    view->TypeText = AddText(*Place(root, "Type", {0, -42}, {144, 24}), "", 18, Ink, TextAnchor::MiddleCenter, false);

    // The parts of a found card sit under one full-size frame, so the view can switch them
    // together through LevelFrame. NotFoundFrame below is its counterpart.
    RectTransform* found = Fill(root, "LevelFrame");
    view->LevelFrame = &found->gameObject();
    RectTransform* badge = Place(found->gameObject(), "LevelBadge", {-44, 62}, {56, 24});
    AddImage(*badge, "UI/BadgePlate", Orange);
    view->LevelText = AddText(*Fill(badge->gameObject(), "LevelText"), "", 14, Color::white(), TextAnchor::MiddleCenter, false);
    AddOutline(view->LevelText->gameObject(), Brown, 1);

    // The silhouette has the same position and size as the picture well and is made later, so it
    // darkens exactly the picture's area when shown. At 0.85 alpha a trace of the picture still
    // comes through.
    RectTransform* notFound = Fill(root, "NotFoundFrame");
    view->NotFoundFrame = &notFound->gameObject();
    AddImage(*Place(notFound->gameObject(), "Silhouette", {0, 24}, {124, 104}), "", Color{0.2f, 0.14f, 0.1f, 0.85f});
    AddText(*Place(notFound->gameObject(), "Mark", {0, 24}, {80, 80}), "?", 54, Cream, TextAnchor::MiddleCenter, false);
    notFound->gameObject().SetActive(false);

    // AddBar returns the slider and hands the fill image back through the last argument. The view
    // keeps both: the slider for the amount, the fill for its colour.
    engine::Image* fill = nullptr;
    engine::Slider* slider = AddBar(root, "Slider", {6, -74}, {124, 26}, Orange, &fill);
    view->Slider = slider;
    view->SliderFillImage = fill;
    engine::Text* copies = AddText(*Fill(slider->gameObject(), "SliderText"), "0/0", 15, Color::white(),
                                   TextAnchor::MiddleCenter, false);
    AddOutline(copies->gameObject(), Ink, 1.5f);
    view->SliderText = copies;
    // Anchored to the middle of the bar's left end and moved 8 units further out. The bar runs
    // from x -56 to 68 on the card, so the arrow's centre lies at -64, over the bar's edge.
    view->UpgradeArrow = AddImage(*Rect(slider->gameObject(), "UpgradeArrow", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                                        {-8, 0}, {24, 24}),
                                   "Card/UpgradeArrow.png", Color::white());

    // The badge is off by default and carries its own looping 0.8 second pulse. The view gets the
    // animator, and through it the object to switch on.
    RectTransform* canUp = Place(root, "CanUpgrade", {54, 62}, {34, 34});
    AddImage(*canUp, "UI/Disc", SoftGreen);
    AddImage(*Fill(canUp->gameObject(), "Icon", 5), "Card/UpgradeArrow.png", Color::white());
    auto* animator = canUp->gameObject().AddComponent<engine::Animator>();
    animator->clips = {{"Pulse", 0.8f, true, {}}};
    view->UpAnimator = animator;
    canUp->gameObject().SetActive(false);

    // This pill lies wholly below the card: the card ends at y -98 and the pill runs from -104 to
    // -144. In a grid with 16 units between rows it would cover the next card, so it starts
    // hidden.
    RectTransform* gifted = Place(root, "Gifted", {0, -124}, {120, 40});
    AddImage(*gifted, "UI/Pill", Plate);
    engine::Text* amount = AddText(*Fill(gifted->gameObject(), "Amount"), "", 26, Color::white(),
                                   TextAnchor::MiddleCenter, false);
    AddOutline(amount->gameObject(), Ink, 2);
    view->GiftedAmountText = amount;
    gifted->gameObject().SetActive(false);
}

// ---- The cards collection ----

RectTransform* AddGrid(GameObject& parent, const std::string& name) {
    // Anchored and pivoted at the top with zero height, so the fitter makes it grow downwards as
    // cards are added. Seven cards, for example, give three rows: 3 x 196 plus two gaps of 16 plus
    // 12 of padding is 632 units.
    RectTransform* rect = Rect(parent, name, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {500, 0});
    auto* grid = rect->gameObject().AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = CardSize;
    grid->spacing = {16, 16};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = TextAnchor::UpperLeft;
    // The 9 units on the left are half of the 18 that the three columns leave free in 500, which
    // centres the block while short rows still fill from the left.
    grid->padding = {9, 0, 6, 6};
    rect->gameObject().AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    return rect;
}

// A section title for the collection's column, as wide as the grids from AddGrid so that their
// left edges line up.
void AddHeader(GameObject& parent, const std::string& name, const std::string& sid) {
    RectTransform* header = Rect(parent, name, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {500, 40});
    AddLocalisedText(*header, sid, 22, Brown, TextAnchor::MiddleLeft);
}

}  // namespace

// Shifting the panel down by half the resource bar's height and shrinking it by the whole height
// lowers only its top edge. With a bar of 80, the shrink takes 40 off each end and the shift moves
// both down by 40: the top ends 80 lower and the bottom stays at the screen's edge.
void BuildCardsPanel(GameObject& Hud, UILevel& Level) {
    RectTransform* root = Rect(Hud, "UICardsPanel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -Layout::ResourceBarHeight / 2},
                               {0, -Layout::ResourceBarHeight});
    auto* panel = root->gameObject().AddComponent<UICardsPanel>();
    // The level keeps a pointer to this one instance, made here and not from a prefab, so closing
    // must leave the object alive for the next opening.
    panel->DeleteOnClose = false;
    // The list's items are named by address, so the card view must be registered by the time the
    // panel makes them.
    panel->ItemReference = UICardViewAddress;
    AddImage(*root, "", Color{0.05f, 0.03f, 0.01f, 0.55f}, true);  // the board stays out of reach

    // The phone's width, whatever the window's.
    RectTransform* window = Rect(root->gameObject(), "Window", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {540, -8});
    panel->ScalableRect = window;
    panel->InnerCGroup = window->gameObject().AddComponent<engine::CanvasGroup>();
    RectTransform* cream = AddWindowPlate(*window);

    // The band stretches with the window and keeps 64 units of height; the viewport's offsets
    // below count on that height.
    RectTransform* band = Rect(cream->gameObject(), "TitleBand", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 64});
    AddImage(*band, "", Orange);
    engine::Text* title = AddLocalisedText(*Place(band->gameObject(), "Title", {-70, 0}, {300, 56}), "SID_CARDS", 30,
                                           Color::white(), TextAnchor::MiddleLeft);
    AddOutline(title->gameObject(), Brown, 2);
    RectTransform* count = Place(band->gameObject(), "FoundLabel", {110, 0}, {110, 44});
    AddImage(*count, "UI/Pill", Plate);
    panel->FoundLabel = AddText(*Fill(count->gameObject(), "Text"), "0/0", 22, Color::white(), TextAnchor::MiddleCenter, false);

    RectTransform* badge = Place(band->gameObject(), "Notification", {1, 1}, {-96, -14}, {34, 34});
    AddImage(*badge, "UI/Disc", Red);
    panel->UpAmountText = AddText(*Fill(badge->gameObject(), "UpAmount"), "0", 18, Color::white(), TextAnchor::MiddleCenter, false);
    panel->Notification = &badge->gameObject();
    badge->gameObject().SetActive(false);

    RectTransform* close = Place(band->gameObject(), "CloseButton", {1, 0.5f}, {-34, 0}, {48, 48});
    AddImage(*close, "UI/Disc", Red, true);
    AddText(*Fill(close->gameObject(), "Cross", 6), "✕", 24, Color::white(), TextAnchor::MiddleCenter, false);
    auto* closeButton = close->gameObject().AddComponent<engine::Button>();
    closeButton->transition = engine::Selectable::Transition::None;
    closeButton->onClick.Add<&UICardsPanel::ClosePanel>(panel);

    // The offsets leave 4 units of margin all round below the band. The height is 72 less than the
    // window's and the centre 32 lower, so the top edge lies 36 + 32 = 68 units down, 4 under the
    // 64 unit band, and the bottom edge 36 - 32 = 4 units up.
    RectTransform* viewport = Rect(cream->gameObject(), "Viewport", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -32}, {-8, -72});
    viewport->gameObject().AddComponent<engine::RectMask2D>();
    AddImage(*viewport, "", Color{1, 1, 1, 0}, true);  // drags anywhere in the list scroll it
    // Pinned to the viewport's top edge with its pivot there, so the height set by the fitter
    // extends downwards and the list starts at its first header.
    RectTransform* content = Rect(viewport->gameObject(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* column = content->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 6;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    column->childAlignment = TextAnchor::UpperCenter;
    column->padding = {0, 0, 10, 24};
    content->gameObject().AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = viewport->gameObject().AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;

    // The column lays its children out in the order they are made, so each header must be created
    // just before its grid. The nested fitters pass the height on: cards size the grid, and
    // headers and grids size the content that scrolls.
    AddHeader(content->gameObject(), "FoundHeader", "SID_CARDS_FOUND");
    panel->Found = AddGrid(content->gameObject(), "Found");
    AddHeader(content->gameObject(), "NotFoundHeader", "SID_CARDS_NOT_FOUND");
    panel->NotFound = AddGrid(content->gameObject(), "NotFound");

    // Hidden only after the whole tree is wired. The level's pointer below is the way to reach it
    // while it is inactive.
    root->gameObject().SetActive(false);
    Level.UICardsPanel = panel;
}

namespace {

// A card view that only shows: taps go through it to what lies below.
// A row that keeps its active children side by side and centred, so hiding one re-centres the rest.
RectTransform* CentredRow(GameObject& parent, const char* name, Vector2 position, Vector2 size, float spacing) {
    // The layout group places the children, so the positions callers give them have no effect;
    // only their sizes count. A card of 150 and a column of 250 with a gap of 30 take 430 units,
    // which puts the card's centre at -140. With the column inactive the card moves to 0.
    RectTransform* rect = Place(parent, name, position, size);
    auto* row = rect->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childAlignment = TextAnchor::MiddleCenter;
    return rect;
}

// Instantiates the registered card view in a slot that carries the position and the scale, so the
// view keeps its own size and transform. Returns null if no object is made or it has no card view;
// the empty slot then stays in the parent.
UICardView* EmbedCardView(GameObject& parent, Vector2 position, float scale) {
    RectTransform* slot = Place(parent, "CardSlot", position, CardSize);
    slot->localScale = {scale, scale, 1};
    GameObject* made = engine::Assets::Instantiate(engine::Assets::FindPrefab(UICardViewAddress), slot);
    auto* view = made ? made->GetComponent<UICardView>() : nullptr;
    if (!view) return nullptr;
    // Clearing removes the OnCardClick binding made in BuildCardView, and the plate stops taking
    // the pointer. Both touch this copy only, so cards in the collection stay clickable.
    if (auto* button = made->GetComponent<engine::Button>()) button->onClick.Clear();
    if (auto* plate = made->GetComponent<engine::Image>()) plate->raycastTarget = false;
    return view;
}

// ---- The card pop-up, alone or inside the mine's ----

struct FCardPopupParts {
    UICardUpgradePopupPanel* Popup = nullptr;
    RectTransform* Cream = nullptr;
    // Handed out so that the mine's pop-up can hide the column beside the card; CentredRow then
    // centres the card alone.
    RectTransform* ProfitPart = nullptr;
    // Set by BuildCardUpgradePopup once it has made its button. BuildCardPopup leaves it empty,
    // because the two pop-ups place their upgrade buttons differently.
    FButton Upgrade;
};

// An icon and a number on a pill. The new text is written straight into the caller's field, so
// valueOut must not be null. The pill is returned for callers that show and hide it as a whole.
RectTransform* AddValuePill(GameObject& parent, const std::string& name, Vector2 position, const std::string& icon,
                            engine::Ref<engine::Text>* valueOut, int width = 170) {
    RectTransform* pill = Place(parent, name, position, {static_cast<float>(width), 48});
    AddImage(*pill, "UI/Pill", Plate);
    AddImage(*Rect(pill->gameObject(), "Icon", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {24, 0}, {38, 38}), icon,
             Color::white());
    // Shrunk by 44 and shifted right by 18, the text area begins 40 units from the left, about
    // where the icon ends at 43, and stops 4 units before the right edge. The number is thus
    // centred in the space beside the icon, whatever the pill's width.
    RectTransform* value = Rect(pill->gameObject(), "Value", {0, 0}, {1, 1}, {0.5f, 0.5f}, {18, 0}, {-44, 0});
    *valueOut = AddText(*value, "0", 24, Color::white(), TextAnchor::MiddleCenter, false);
    AddOutline((*valueOut)->gameObject(), Ink, 1.5f);
    return pill;
}

// The card's face with its bonus and costs in a column beside it; the rest goes below.
FCardPopupParts BuildCardPopup(GameObject& root, Vector2 window) {
    FCardPopupParts parts;
    auto* popup = root.AddComponent<UICardUpgradePopupPanel>();
    parts.Popup = popup;
    parts.Cream = BuildPopupShell(root, *popup, window, "");
    GameObject& cream = parts.Cream->gameObject();

    RectTransform* band = Rect(cream, "TitleBand", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 58});
    AddImage(*band, "", Orange);
    popup->CardName = AddText(*Rect(band->gameObject(), "CardName", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-12, 0}, {-84, 0}),
                              "", 26, Color::white(), TextAnchor::MiddleCenter, false);
    AddOutline(popup->CardName->gameObject(), Brown, 2);
    popup->RarityText = AddText(*Rect(cream, "Rarity", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -62}, {400, 28}), "", 20,
                                Brown, TextAnchor::MiddleCenter, false);

    // The card and the column beside it; the mine's pop-up hides the column once automation is open.
    const float top = window.y / 2;
    // The row's centre is counted from the window's top, so it keeps its distance from the title
    // in either pop-up: 280 - 210 = 70 for a window 560 high, 300 - 210 = 90 for one of 600.
    GameObject& row = CentredRow(cream, "CardRow", {0, top - 210}, {window.x - 20, CardSize.y}, 30)->gameObject();
    popup->UICardView = EmbedCardView(row, {0, 0}, 1);
    parts.ProfitPart = Place(row, "ProfitPart", {0, 0}, {250, 196});
    GameObject& profit = parts.ProfitPart->gameObject();
    popup->ProfitOrSpeedText = AddText(*Place(profit, "ProfitOrSpeed", {0, 80}, {250, 28}), "", 20, Brown,
                                       TextAnchor::MiddleCenter, false);
    RectTransform* was = Place(profit, "Was", {-62, 36}, {110, 46});
    AddImage(*was, "UI/Pill", Plate);
    popup->ProfitWasText = AddText(*Fill(was->gameObject(), "Text"), "x1", 24, Color::white(), TextAnchor::MiddleCenter, false);
    AddText(*Place(profit, "Arrow", {0, 36}, {24, 40}), "→", 26, Brown, TextAnchor::MiddleCenter, false);
    RectTransform* will = Place(profit, "WillBe", {62, 36}, {110, 46});
    AddImage(*will, "UI/Pill", Green);
    popup->ProfitWillBeText = AddText(*Fill(will->gameObject(), "Text"), "x1", 24, Color::white(), TextAnchor::MiddleCenter, false);
    AddOutline(popup->ProfitWillBeText->gameObject(), Color::Hex(0x0B5E57), 1.5f);
    AddValuePill(profit, "Cards", {0, -24}, "Card/Copies.png", &popup->CardsNeededText, 230);
    AddValuePill(profit, "Elixir", {0, -80}, "Resource/ELIXIR.png", &popup->ElixirNeededText, 230);
    return parts;
}

// Completes the shared pop-up with a description and one upgrade button in the space under the
// card row, which ends at y -28 in this window.
void BuildCardUpgradePopup(GameObject& root) {
    root.name = "UICardUpgradePopupPanel";
    const Vector2 window{480, 560};
    FCardPopupParts parts = BuildCardPopup(root, window);
    parts.Popup->DescText = AddText(*Place(parts.Cream->gameObject(), "Desc", {0, -106}, {420, 64}), "", 21, Ink);
    parts.Upgrade = AddButton(parts.Cream->gameObject(), "UpgradeButton", {0, -200}, {250, 74}, GreenButton,
                              "SID_UPGRADE", 28);
    parts.Upgrade.Button->onClick.Add<&UICardUpgradePopupPanel::OnUpgradeClick>(parts.Popup);
    parts.Popup->MainButton = parts.Upgrade.Button;
}

// The root carries two components: the card pop-up from BuildCardPopup, which shows the card and
// does the upgrade, and the mine's own, which adds the requirement and automation. The shared part
// is built first because the mine's component takes its pointers from it.
void BuildMineUpgradePopup(GameObject& root) {
    root.name = "UIMineUpgradePopupPanel";
    const Vector2 window{500, 600};
    FCardPopupParts parts = BuildCardPopup(root, window);
    GameObject& cream = parts.Cream->gameObject();
    auto* mine = root.AddComponent<UIMineUpgradePopupPanel>();
    mine->CardUpgradePopupPanel = parts.Popup;
    mine->ProfitPart = &parts.ProfitPart->gameObject();

    // The requirement, a bar 506 units long of the card's level against the mine's, and the
    // buttons under it.
    RectTransform* part = Place(cream, "UpgradeBtnPart", {0, -150}, {window.x - 16, 260});
    GameObject& lower = part->gameObject();
    mine->UpgradeBtnPart = &lower;
    AddLocalisedText(*Place(lower, "ReqTitle", {0, 96}, {460, 30}), "SID_AUTOMATE_REQ", 20, Brown);
    RectTransform* bar = Place(lower, "ReqBar", {0, 52}, {UIMineUpgradePopupPanel::BarWidth, 40});
    // Scaling the bar keeps its inner lengths in BarWidth units while it is drawn about 425 units
    // wide (506 x 0.84), which fits the part's 484.
    bar->localScale = {0.84f, 0.84f, 1};
    AddImage(*bar, "", Plate);
    // Mask and fill are both pinned to the bar's left end, and the fill has a fixed width.
    // Narrowing the mask therefore cuts the fill from the right without squeezing it: a mask of
    // 253 shows the left half.
    RectTransform* mask = Rect(bar->gameObject(), "Mask", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0},
                               {UIMineUpgradePopupPanel::BarWidth, 0});
    mine->Mask = mask->gameObject().AddComponent<engine::RectMask2D>();
    mine->MaskRT = mask;
    RectTransform* fill = Rect(mask->gameObject(), "Fill", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0},
                               {UIMineUpgradePopupPanel::BarWidth, 0});
    AddImage(*fill, "", SoftGreen);
    // A child of the bar and not of the mask, so the text stays whole when the fill is cut short.
    engine::Text* req = AddText(*Fill(bar->gameObject(), "LevelReq"), "", 24, Color::white(), TextAnchor::MiddleCenter, false);
    AddOutline(req->gameObject(), Ink, 2);
    mine->LevelReqLabel = req;

    // Side by side; the automate button alone once the card has the level.
    GameObject& buttons = CentredRow(lower, "Buttons", {0, -40}, {window.x - 40, 74}, 22)->gameObject();
    FButton upgrade = AddButton(buttons, "UpgradeButton", {0, 0}, {210, 74}, GreenButton, "SID_UPGRADE", 24);
    // Bound to the card pop-up and not to the mine's component, so upgrading here takes the same
    // path as in the plain card pop-up.
    upgrade.Button->onClick.Add<&UICardUpgradePopupPanel::OnUpgradeClick>(parts.Popup);
    parts.Popup->MainButton = upgrade.Button;
    mine->UpButton = &upgrade.Root->gameObject();
    FButton automate = AddButton(buttons, "AutomateButton", {0, 0}, {210, 74}, OrangeButton, "SID_AUTOMATE", 24);
    // Narrowed by 48 and moved right by 18, the label starts 42 units from the left and ends 6
    // before the right edge, which leaves room for the icon.
    automate.Label->rectTransform()->anchoredPosition = {18, 0};
    automate.Label->rectTransform()->sizeDelta = {-48, -12};
    AddImage(*Rect(automate.Root->gameObject(), "Icon", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {28, 0}, {40, 40}),
             "UI/AutoCollectIcon", Color::white());
    automate.Button->onClick.Add<&UIMineUpgradePopupPanel::OnAutomateBtnClick>(mine);
    // A canvas group acts on the button with its label and icon together, so the panel can fade or
    // block them as one.
    mine->AutomateCG = automate.Root->gameObject().AddComponent<engine::CanvasGroup>();

    // A child of the cream plate and not of UpgradeBtnPart, so it can be shown while that part is
    // hidden. It takes the place of the button row: that row's centre is at -150 - 40 = -190 as
    // well.
    FButton find = AddButton(cream, "FindButton", {0, -190}, {260, 74}, OrangeButton, "SID_FIND", 28);
    find.Button->onClick.Add<&UIMineUpgradePopupPanel::OnFindClick>(mine);
    mine->FindButton = &find.Root->gameObject();
    find.Root->gameObject().SetActive(false);
}

// ---- The offer ----

void BuildNotEnoughRessPanel(GameObject& root) {
    // Shows what is missing and offers it for the price on the button. The two amounts sit in a
    // centred row, so either may be absent.
    root.name = "UINotEnoughRessPanel";
    auto* panel = root.AddComponent<UINotEnoughRessPanel>();
    RectTransform* cream = BuildPopupShell(root, *panel, {440, 430}, "SID_NOT_ENOUGH");
    GameObject& body = cream->gameObject();
    AddLocalisedText(*Place(body, "Desc", {0, 100}, {380, 60}), "SID_BUY_MISSING", 21, Ink);
    RectTransform* rows = Place(body, "Missing", {0, 20}, {400, 60});
    auto* row = rows->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 16;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childAlignment = TextAnchor::MiddleCenter;
    RectTransform* cards = AddValuePill(rows->gameObject(), "CardsContainer", {0, 0}, "Card/Copies.png", &panel->CardsNeededText);
    RectTransform* elixir =
        AddValuePill(rows->gameObject(), "ElixirContainer", {0, 0}, "Resource/ELIXIR.png", &panel->ElixirNeededText);
    panel->CardsContainer = &cards->gameObject();
    panel->ElixirContainer = &elixir->gameObject();
    // Both start hidden, and the panel switches on what applies. Together they take 170 + 16 + 170
    // = 356 of the row's 400 units; one alone is centred.
    cards->gameObject().SetActive(false);
    elixir->gameObject().SetActive(false);

    FButton buy = AddButton(body, "BuyButton", {0, -110}, {240, 76}, GreenButton, "", 28);
    AddImage(*Rect(buy.Root->gameObject(), "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-44, 0}, {42, 42}),
             "Resource/HARD.png", Color::white());
    // The pivot is on the left edge and the text is left-aligned, so a longer price grows to the
    // right and never moves towards the icon. The icon ends at x -23 and the price starts at -16.
    RectTransform* price = Rect(buy.Root->gameObject(), "HardCost", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {-16, 0}, {110, 56});
    panel->HardCostText = AddText(*price, "0", 30, Color::white(), TextAnchor::MiddleLeft, false);
    // The price is a text apart from the button's own label, so the button's state is pointed at
    // the price's outline.
    buy.State->OuterOutline = AddOutline(panel->HardCostText->gameObject(), GreenButton.Outline, 2);
    buy.Button->onClick.Add<&UINotEnoughRessPanel::OnActionButtonClick>(panel);
}

// ---- The big panels ----

RectTransform* BuildBigShell(GameObject& root, UIPanelBig& panel, Vector2 size) {
    // The common frame of a big panel. ScalableRect and InnerCGroup refer to the window and not to
    // the root, so scaling or fading them leaves the full-screen background as it is. The
    // background is made first, to lie behind the window.
    root.AddComponent<RectTransform>()->StretchToParent();
    AddImage(*Fill(root, "Background"), "", Color{0.05f, 0.03f, 0.01f, 0.92f}, true);
    RectTransform* window = Place(root, "Window", {0, 0}, size);
    panel.ScalableRect = window;
    panel.InnerCGroup = window->gameObject().AddComponent<engine::CanvasGroup>();
    return window;
}

void BuildUpgradedPanel(GameObject& root) {
    root.name = "UIUpgradedPanel";
    auto* panel = root.AddComponent<UIUpgradedPanel>();
    root.AddComponent<RectTransform>()->StretchToParent();
    // The dimmed background is itself a button over the whole screen. It lies behind the window,
    // so a tap on the card reaches it only because EmbedCardView stops the card's plate from
    // taking the pointer.
    RectTransform* overlay = Fill(root, "Overlay");
    engine::Image* dim = AddImage(*overlay, "", Color{0.05f, 0.03f, 0.01f, 0.92f}, true);
    auto* button = overlay->gameObject().AddComponent<engine::Button>();
    button->targetGraphic = dim;
    button->transition = engine::Selectable::Transition::None;
    panel->Overlay = button;

    RectTransform* window = Place(root, "Window", {0, 20}, {500, 640});
    panel->ScalableRect = window;
    GameObject& body = window->gameObject();
    engine::Text* head = AddLocalisedText(*Place(body, "Head", {0, 280}, {480, 44}), "SID_CARD_UPGRADED", 32, Orange);
    AddOutline(head->gameObject(), Brown, 2);
    panel->NameText = AddText(*Place(body, "Name", {0, 232}, {480, 36}), "", 28, Color::white(), TextAnchor::MiddleCenter, false);
    panel->RarityText = AddText(*Place(body, "Rarity", {0, 198}, {480, 28}), "", 20, Cream, TextAnchor::MiddleCenter, false);
    // At 1.35 the card is about 265 units high, from y 172 down to -92, which fits between the
    // rarity line ending at 184 and the level line starting at -102. A larger scale needs those
    // lines moved.
    panel->UICardView = EmbedCardView(body, {0, 40}, 1.35f);
    panel->LevelText = AddText(*Place(body, "Level", {0, -120}, {480, 36}), "", 28, Cream, TextAnchor::MiddleCenter, false);
    RectTransform* boost = Place(body, "Boost", {0, -190}, {220, 84});
    panel->BoostText = AddText(*boost, "x1", 64, Color::white(), TextAnchor::MiddleCenter, false);
    AddOutline(boost->gameObject(), Ink, 3);
    engine::Text* hint = AddLocalisedText(*Place(body, "Hint", {0, -280}, {480, 32}), "SID_TAP_TO_CONTINUE", 22,
                                          Color::white());
    // Fully transparent but still active, so the panel can bring the hint up by raising the alpha
    // alone.
    hint->color.a = 0;
    panel->HintText = hint;
}

void BuildNewCardPanel(GameObject& root) {
    root.name = "UINewCardPanel";
    auto* panel = root.AddComponent<UINewCardPanel>();
    RectTransform* window = BuildBigShell(root, *panel, {480, 600});
    GameObject& body = window->gameObject();
    engine::Text* head = AddLocalisedText(*Place(body, "Head", {0, 250}, {460, 50}), "SID_NEW_CARD", 36, Orange);
    AddOutline(head->gameObject(), Brown, 2);
    panel->NewCardView = EmbedCardView(body, {0, 40}, 1.4f);
    FButton ok = AddButton(body, "OkButton", {0, -250}, {220, 74}, GreenButton, "SID_OK", 30);
    ok.Button->onClick.Add<&ZarnPlugin::Panel::Close>(panel);
}

}  // namespace

// The upgrade pop-ups, the upgraded panel and the new card panel look up UICardViewAddress through
// EmbedCardView while they are being built. The card view is therefore registered first, and none
// of them may be built before that.
void RegisterCardPanelPrefabs() {
    engine::Assets::RegisterPrefab(UICardViewAddress, BuildCardView);
    engine::Assets::RegisterPrefab(UIUpgradePopUpAddress, BuildCardUpgradePopup);
    engine::Assets::RegisterPrefab(UIUpgradeMinePanelAddress, BuildMineUpgradePopup);
    engine::Assets::RegisterPrefab(UINotEnoughPanelAddress, BuildNotEnoughRessPanel);
    engine::Assets::RegisterPrefab(UIUpSuccessfulPanelAddress, BuildUpgradedPanel);
    engine::Assets::RegisterPrefab(UINewCardAddress, BuildNewCardPanel);
}

}  // namespace Tolvar::Content
