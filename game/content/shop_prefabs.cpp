/*
 * Builds the shop's interface in code: four row cards registered as prefabs, and the panel that
 * lists them. RegisterShopPrefabs ties four addresses to one row builder with different looks, and
 * BuildShopPanel hands the same addresses to the panel, so the two halves meet only through those
 * constants. The panel is made from the outside in, ending with a scrolling column of titled grids
 * whose transforms the panel keeps as parents for its rows. Nothing here fills in names, amounts
 * or prices; the builders leave pointers to the labels and images in the view components, which do
 * that later.
 */
#include "game/content/shop_prefabs.h"

#include <string>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/gradient.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/ui/button_animation.h"
#include "game/content/ui_layout.h"
#include "game/interface/ui_level.h"
#include "game/interface/ui_shop_item_view.h"
#include "game/interface/ui_shop_panel.h"
#include "game/interface/ui_upper_ress.h"

namespace Tolvar::Content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using namespace Layout;

constexpr Vector2 RowSize{152, 206};
constexpr float RowGap = 10;
// Three columns need 3 * 152 + 2 * 10 = 476 units. The window's 524 loses 4 a side to the card's
// inset and 10 a side to the viewport, which leaves 496, so the columns fit with 20 to spare.
// Recheck this sum when RowSize, RowGap or either inset changes.
constexpr float WindowWidth = 524;

// What differs between the four kinds of row; size, name label and price pill are shared. The rim
// colour serves twice, as the card's edge and as the outline of the amount label.
struct RowLook {
    Color rim;
    Color top;
    Color foot;
    const char* picture;    // shown until the row's own picture loads, and when it has none
    const char* priceIcon;  // the currency the configured rows of this kind cost
    // When false, BuildRow makes no amount label, leaves UIShopItemView::AmountText null and
    // centres the picture instead of raising it.
    bool bAmount = true;
    float pictureSize = 80;
};

constexpr RowLook HardLook{Color::Hex(0x1E6FB8), Color::Hex(0xE6F6FF), Color::Hex(0xA9DBFF), "Resource/HARD.png",
                           "Resource/ELIXIR.png"};
constexpr RowLook TimeLook{Color::Hex(0x6A3FB5), Color::Hex(0xF3ECFF), Color::Hex(0xCDB8FF), "UI/ShopTime",
                           "Resource/HARD.png"};
constexpr RowLook ElixirLook{Color::Hex(0xB0246A), Color::Hex(0xFFEAF4), Color::Hex(0xF6B3D3), "Resource/ELIXIR.png",
                             "Resource/HARD.png"};
// Without an amount label there is room for a larger picture: 100 units centred on a 206-high card
// span 53 to 153 from the bottom, still above the price pill, which ends at 49.
constexpr RowLook BoxLook{Color::Hex(0xA0561A), Color::Hex(0xFFF4DC), Color::Hex(0xFFCF86), "UI/ShopChest",
                          "Resource/HARD.png", false, 100};

// A green pill with the currency's icon and the price; hidden until the row sets its price.
UIResView* AddPrice(GameObject& row, const char* icon) {
    RectTransform* pill = MakeRect(row, "HardPriceView", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 9}, {128, 40});
    AddFrame(*pill, Color::Hex(0x0B5E57), false, 0.5f);
    RectTransform* inner = Fill(pill->gameObject(), "Inner", 2.5f);
    AddFrame(*inner, Color::white(), false, 0.45f);
    auto* gradient = inner->gameObject().AddComponent<engine::Gradient>();
    gradient->startColor = Color::Hex(0x7CEBDD);
    gradient->endColor = Color::Hex(0x2EC4B6);
    RectTransform* iconRect = Place(pill->gameObject(), "Icon", {0, 0.5f}, {22, 0}, {28, 28});
    engine::Image* iconImage = AddImage(*iconRect, icon, Color::white());
    // The label stretches with the pill but is 40 narrower and shifted 16 to the right. On a
    // 128-wide pill it covers 36 to 124, starting exactly where the icon (8 to 36) ends.
    RectTransform* amountRect = MakeRect(pill->gameObject(), "Amount", {0, 0}, {1, 1}, {0.5f, 0.5f}, {16, 0}, {-40, 0});
    engine::Text* amount = AddText(*amountRect, "0", 21, Color::white());
    AddOutline(*amount, Color::Hex(0x0B5E57), 1.5f);
    // The view sits on the pill itself, so switching the view's object on or off shows or hides
    // the frame, icon and number together.
    auto* view = pill->gameObject().AddComponent<UIResView>();
    view->ResIcons = iconImage;
    view->ResAmount = amount;
    pill->gameObject().SetActive(false);
    return view;
}

// Fills an empty object handed over by the prefab system, so it has to add the RectTransform
// itself before anything can be laid out under it. Later children draw over earlier ones, which is
// why the plate comes first and the labels and pill follow.
void BuildRow(GameObject& root, const RowLook& look) {
    root.name = "UIShopItemView";
    auto* rect = root.AddComponent<RectTransform>();
    rect->sizeDelta = RowSize;
    // Of the row's frames and images only this outer one takes raycasts, so a tap anywhere on the
    // card lands on the button's own graphic.
    engine::Image* outer = AddFrame(*rect, look.rim, true, 0.6f);
    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = outer;
    button->transition = engine::Selectable::Transition::None;
    root.AddComponent<ZarnPlugin::ButtonAnimation>();
    RectTransform* inner = Fill(root, "Inner", 3);
    AddFrame(*inner, Color::white(), false, 0.55f);
    auto* gradient = inner->gameObject().AddComponent<engine::Gradient>();
    gradient->startColor = look.top;
    gradient->endColor = look.foot;

    // Two lines of the longest names ("Легендарный сундук") fit across the card.
    RectTransform* nameRect = MakeRect(root, "NameText", {0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {-12, 42});
    engine::Text* name = AddText(*nameRect, "", 15, Brown);
    // AddText sets labels to overflow on one line; this one must wrap or a long name would run out
    // of the card.
    name->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    // With an amount label the 80-unit picture is centred at 103 + 10 = 113 and spans 73 to 153
    // from the bottom. The label spans 53 to 79, so it overlaps only the picture's lowest 6 units
    // and is drawn on top of them.
    const float pictureY = look.bAmount ? 10.f : 0.f;
    RectTransform* pictureRect = Place(root, "MainImage", {0.5f, 0.5f}, {0, pictureY}, {look.pictureSize, look.pictureSize});
    engine::Image* picture = AddImage(*pictureRect, look.picture, Color::white());
    engine::Text* amount = nullptr;
    if (look.bAmount) {
        RectTransform* amountRect = Place(root, "AmountText", {0.5f, 0}, {0, 66}, {RowSize.x - 12, 26});
        amount = AddText(*amountRect, "", 22, Color::white());
        AddOutline(*amount, look.rim, 1.5f);
    }

    auto* view = root.AddComponent<UIShopItemView>();
    view->NameText = name;
    view->AmountText = amount;
    view->MainImage = picture;
    view->HardPriceView = AddPrice(root, look.priceIcon);
    // The handler is bound to the view, so this can only happen once the view has been added,
    // although the button was made much earlier.
    button->onClick.Add<&UIShopItemView::OnButtonClick>(view);
}

// A section's title and the grid its rows go into.
engine::Transform* AddSection(GameObject& content, const std::string& name, const std::string& sid) {
    RectTransform* header = MakeRect(content, name + "Header", {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 36});
    AddLocalisedText(*header, sid, 20, Brown, TextAnchor::MiddleLeft);
    // Widths of 0 here and in the header are placeholders: the column in BuildList controls its
    // children's width. It does not control height, so the header keeps its 36 and the grid takes
    // its height from its own size fitter.
    RectTransform* grid = MakeRect(content, name, {0, 1}, {0, 1}, {0.5f, 1}, {0, 0}, {0, RowSize.y});
    auto* cells = grid->gameObject().AddComponent<engine::GridLayoutGroup>();
    cells->cellSize = RowSize;
    cells->spacing = {RowGap, RowGap};
    cells->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // The grid adds a line for every three rows. Four rows make two lines, 2 * 206 + 10 = 422
    // units high, and the sections below move down accordingly.
    cells->constraintCount = 3;
    cells->childAlignment = TextAnchor::UpperCenter;
    grid->gameObject().AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    return &grid->transform();
}

// Expects the shop component to exist already, because the scroll rect and the four grids are
// stored straight into it.
void BuildList(GameObject& card, UIShopPanel& shop) {
    // Shifting by -32 and shrinking by 80 leaves 72 units free at the card's top, 8 at its bottom
    // and 10 on both sides. The title ends 58 below the top edge, so the rows are clipped before
    // they reach it.
    RectTransform* viewport = MakeRect(card, "ScrollView", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -32}, {-20, -80});
    AddImage(*viewport, "", Color{1, 1, 1, 0}, true);  // takes the drags between the rows
    viewport->gameObject().AddComponent<engine::RectMask2D>();
    // Anchored and pivoted at the top edge, so the list grows downwards as its fitter makes it
    // taller, and its first line stays in place.
    RectTransform* content = MakeRect(viewport->gameObject(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* column = content->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 6;
    column->padding.bottom = 12;
    column->childControlWidth = true;
    column->childForceExpandWidth = true;
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    content->gameObject().AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = viewport->gameObject().AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Elastic;

    shop.ScrollRect = scroll;
    // The order of these calls is the order of the sections on screen, since the vertical layout
    // stacks children as they were created.
    shop.Hards = AddSection(content->gameObject(), "Hards", "SID_SHOP_GEMS");
    shop.Times = AddSection(content->gameObject(), "Times", "SID_SHOP_TIME");
    shop.Elixir = AddSection(content->gameObject(), "Elixir", "SID_SHOP_ELIXIR");
    shop.Boxes = AddSection(content->gameObject(), "Boxes", "SID_SHOP_CHESTS");
}

}  // namespace

// The addresses must stay the ones BuildShopPanel assigns to the panel's references; a row
// registered under another address would not be found through them.
void RegisterShopPrefabs() {
    engine::Assets::RegisterPrefab(ShopItemHardAddress, [](GameObject& go) { BuildRow(go, HardLook); });
    engine::Assets::RegisterPrefab(ShopItemTimeAddress, [](GameObject& go) { BuildRow(go, TimeLook); });
    engine::Assets::RegisterPrefab(ShopItemElixirAddress, [](GameObject& go) { BuildRow(go, ElixirLook); });
    engine::Assets::RegisterPrefab(ShopItemBoxAddress, [](GameObject& go) { BuildRow(go, BoxLook); });
}

UIShopPanel* BuildShopPanel(GameObject& Panels, UILevel& Level) {
    RectTransform* root = MakeRect(Panels, "UIShopPanel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The board takes no taps while the shop is open; the resource bar stays bright above it.
    RectTransform* dim = MakeRect(root->gameObject(), "Dim", {0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, -ResourceBarHeight});
    AddImage(*dim, "", Color{0, 0, 0, 0.45f}, true);

    // Below the resource bar, so the gems and elixir counters show what a purchase does.
    RectTransform* window = MakeRect(root->gameObject(), "Window", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f},
                                     {0, -(ResourceBarHeight + 6 - 8) / 2}, {WindowWidth, -(ResourceBarHeight + 6 + 8)});
    // With a 66-unit bar the window is 80 shorter than the root and shifted down by 32, which
    // leaves 72 above it (the bar plus 6) and 8 below.
    AddFrame(*window, Brown, true);
    RectTransform* card = Fill(window->gameObject(), "Card", 4);
    AddFrame(*card, Cream, false, 0.9f);
    // The group is on the window and not on the root, so fading it leaves the dim rectangle
    // untouched.
    auto* group = window->gameObject().AddComponent<engine::CanvasGroup>();

    // Being 130 narrower than the card keeps 65 units free on both sides; the close button takes
    // up 8 to 56 from the right edge.
    RectTransform* title = MakeRect(card->gameObject(), "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-130, 48});
    AddLocalisedText(*title, "SID_SHOP", 30, Brown);
    RectTransform* close = Place(card->gameObject(), "CloseButton", {1, 1}, {-32, -32}, {48, 48});
    engine::Image* closeImage = AddFrame(*close, Red, true, 0.5f);
    auto* closeButton = close->gameObject().AddComponent<engine::Button>();
    closeButton->targetGraphic = closeImage;
    closeButton->transition = engine::Selectable::Transition::None;
    close->gameObject().AddComponent<ZarnPlugin::ButtonAnimation>();
    RectTransform* cross = Fill(close->gameObject(), "Cross");
    AddOutline(*AddText(*cross, "\u2715", 28, Color::white()), Ink, 1.5f);

    auto* shop = root->gameObject().AddComponent<UIShopPanel>();
    shop->DeleteOnClose = false;  // it stays in the scene and keeps its rows
    shop->InnerCGroup = group;
    shop->ScalableRect = window;
    shop->ItemHardReference = ShopItemHardAddress;
    shop->ItemTimeReference = ShopItemTimeAddress;
    shop->ItemElixirReference = ShopItemElixirAddress;
    shop->BoxPrefabReference = ShopItemBoxAddress;
    BuildList(card->gameObject(), *shop);
    closeButton->onClick.Add<&UIShopPanel::ClosePanel>(shop);
    Level.UIShopPanel = shop;
    root->gameObject().SetActive(false);
    return shop;
}

}  // namespace Tolvar::Content
