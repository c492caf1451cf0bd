/*
 * Builds the world-space widgets that sit over the board's obstacles and buildings. An entry
 * function makes a canvas child sized in cells, fills it from the shared helpers and gives its
 * widget component pointers to the parts that change. Clicks go the other way: buttons call
 * straight into the mine, gateway or level gate passed in by reference, so that component has to
 * live as long as the widget. The buttons and progress parts are built hidden, because which of
 * them should show depends on the building's state, and several share the same place.
 */
#include "game/content/building_widget_prefabs.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gradient.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/locale/locale_text.h"
#include "framework/ui/button_animation.h"
#include "game/board/forge.h"
#include "game/board/gateway.h"
#include "game/board/level_gate.h"
#include "game/board/mine.h"
#include "game/content/scene_sounds.h"
#include "game/content/ui_layout.h"
#include "game/interface/ui_building.h"
#include "game/interface/ui_building_up_button.h"
#include "game/interface/ui_button_state.h"
#include "game/interface/ui_gateway.h"
#include "game/interface/ui_level_gate.h"
#include "game/interface/ui_mine.h"
#include "game/interface/ui_obstacle.h"
#include "game/interface/ui_process_progress.h"

namespace Tolvar::Content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

// Widgets are laid out in these units and the canvas is scaled down by the same number, so sizes
// and fonts can be whole numbers: a 3 by 2 cell canvas is 300 by 200 inside and still covers 3 by
// 2 on the board.
constexpr float UnitsPerCell = 100;
// Over the board's looks and the units on it.
constexpr float WidgetZ = -0.3f;

using Layout::Brown;
using Layout::Fill;
using Layout::Green;
using Layout::Ink;
using Layout::Place;
using FButtonColors = Layout::ButtonColors;
using Layout::GreenButton;
using Layout::GreyButton;
using Layout::OrangeButton;

constexpr Color Plate{0.12f, 0.07f, 0.03f, 0.6f};
constexpr Color Gold = Color::Hex(0xFFC93C);

// Only buttons take the pointer: drags and drops go through the widget to the board.
engine::Image* AddImage(RectTransform& rect, const std::string& sprite, Color color) {
    auto* image = rect.gameObject().AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false;
    // Pictures outside "UI/" keep their proportions, while plates and pills under "UI/" stretch to
    // their rectangle; the disc and the ring are the exceptions, as stretching would turn them
    // into ovals. The search starts and ends at position 0, so it tests the prefix alone:
    // "Resource/SOFT.png" gives true, "UI/Pill" gives false.
    image->preserveAspect = sprite.rfind("UI/", 0) != 0 || sprite == "UI/Disc" || sprite == "UI/Ring";
    return image;
}

engine::Text* AddText(RectTransform& rect, const std::string& text, int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* label = rect.gameObject().AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = true;
    label->color = Color::white();
    label->alignment = alignment;
    // Overflow in both directions lets a long number or translated word run past its rectangle
    // instead of being wrapped or cut.
    label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    label->verticalOverflow = engine::VerticalWrapMode::Overflow;
    auto* outline = rect.gameObject().AddComponent<engine::Outline>();
    outline->effectColor = Ink;
    outline->effectDistance = {1.5f, -1.5f};
    return label;
}

// A label whose authored text is its text id.
engine::Text* AddLocalisedText(RectTransform& rect, const std::string& sid, int fontSize) {
    engine::Text* label = AddText(rect, sid, fontSize);
    // The component gets no id of its own here; the id is the label's text, which has to be set by
    // then.
    rect.gameObject().AddComponent<ZarnPlugin::LocaleText>();
    return label;
}

// The centre is in the root's local units, that is in cells from the anchor, while everything
// placed inside the canvas is in canvas units from its middle. Mixing the two puts a part off by a
// factor of 100.
RectTransform* AddWidgetCanvas(GameObject& root, const std::string& name, Vector2 centre, Vector2 sizeInCells) {
    auto* object = GameObject::Create(name, &root);
    auto* rect = object->AddComponent<RectTransform>();
    rect->sizeDelta = {sizeInCells.x * UnitsPerCell, sizeInCells.y * UnitsPerCell};
    rect->localScale = {1 / UnitsPerCell, 1 / UnitsPerCell, 1 / UnitsPerCell};
    rect->localPosition = {centre.x, centre.y, WidgetZ};
    object->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    return rect;
}

// Pointers into the object tree that owns the parts; the struct itself owns nothing and may be
// dropped once the widget is wired up.
struct FButtonLook {
    RectTransform* Root = nullptr;
    engine::Button* Button = nullptr;
    UIButtonState* State = nullptr;
};

// A plate button: the outer plate takes the taps, the inner one carries the gradient.
FButtonLook AddPlateButton(GameObject& parent, const std::string& name, Vector2 at, Vector2 size, const FButtonColors& colors,
                           const char* sprite = "UI/ButtonPlate") {
    FButtonLook look;
    look.Root = Place(parent, name, at, size);
    engine::Image* outer = AddImage(*look.Root, sprite, colors.Outer);
    // AddImage turns the pointer off, so the plate has to turn it on again or the button would get
    // no taps.
    outer->raycastTarget = true;
    look.Button = look.Root->gameObject().AddComponent<engine::Button>();
    look.Button->targetGraphic = outer;
    // The built-in transition would tint the outer plate, its target graphic, on top of the
    // colours held in UIButtonState.
    look.Button->transition = engine::Selectable::Transition::None;
    look.Root->gameObject().AddComponent<ZarnPlugin::ButtonAnimation>();
    AddButtonClickSound(look.Root->gameObject());
    // The inset of 3 leaves the outer plate visible as a rim around the gradient.
    RectTransform* inner = Fill(look.Root->gameObject(), "Inner", 3);
    engine::Image* innerImage = AddImage(*inner, sprite, Color::white());
    auto* gradient = inner->gameObject().AddComponent<engine::Gradient>();
    gradient->startColor = colors.Top;
    gradient->endColor = colors.Bottom;

    look.State = look.Root->gameObject().AddComponent<UIButtonState>();
    look.State->Button = look.Button;
    look.State->OuterImage = outer;
    look.State->InnerImage = innerImage;
    look.State->Gradient = gradient;
    // Both lists use the same order: outline, outer plate, gradient top, gradient bottom. The
    // inactive set is grey whatever colours the button was given.
    look.State->ActiveColors = {colors.Outline, colors.Outer, colors.Top, colors.Bottom};
    look.State->InactiveColors = {GreyButton.Outline, GreyButton.Outer, GreyButton.Top, GreyButton.Bottom};
    return look;
}

// A button with an icon and a localised word, hidden until its widget shows it.
FButtonLook AddActionButton(GameObject& parent, const std::string& name, Vector2 at, Vector2 size, const FButtonColors& colors,
                            const char* icon, const char* sid) {
    FButtonLook look = AddPlateButton(parent, name, at, size, colors);
    // The icon's side follows from the height, with 8 free above and below. For a 180 by 56 button
    // it is 40: the icon is centred at -90 + 8 + 20 = -62 and ends at -42, and the label is 124
    // wide around 22, from -40 to 84.
    const float iconSize = size.y - 16;
    AddImage(*Place(look.Root->gameObject(), "Icon", {-size.x / 2 + 8 + iconSize / 2, 1}, {iconSize, iconSize}), icon,
             Color::white());
    RectTransform* label = Place(look.Root->gameObject(), "Label", {iconSize / 2 + 2, 1}, {size.x - iconSize - 16, size.y});
    // Room for the Russian words too.
    AddLocalisedText(*label, sid, 19);
    look.Root->gameObject().SetActive(false);
    return look;
}

// The clearing ring of an obstacle: a dark ring while units work, the green fill over it and
// the seconds left inside it, at timeY.
UIProcessProgress* AddClearingRing(GameObject& parent, float size, float timeY) {
    // Three parts are hidden in two ways: the dark ring has its Image disabled, while the fill and
    // the time have their objects inactive. Code that shows one of them has to use the matching
    // switch.
    RectTransform* ring = Place(parent, "UIProgress", {0, 0}, {size, size});
    auto* progress = ring->gameObject().AddComponent<UIProcessProgress>();
    engine::Image* back = AddImage(*Fill(ring->gameObject(), "Backgnd"), "UI/Ring", Plate);
    back->SetEnabled(false);
    progress->BackgndImage = back;
    RectTransform* fillRect = Fill(ring->gameObject(), "Fill");
    engine::Image* fill = AddImage(*fillRect, "UI/Ring", Green);
    // As a filled image the ring is drawn in part according to its fill amount, so progress needs
    // no change of size.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = 2;  // from the top
    fillRect->gameObject().SetActive(false);
    progress->ProgressImage = fill;
    RectTransform* time = Place(ring->gameObject(), "TimeText", {0, timeY}, {size, 26});
    progress->TimeText = AddText(*time, "", 22);
    time->gameObject().SetActive(false);
    return progress;
}

// The obstacle's widget inside `parent`: the clearing ring centred and the level badge at
// BadgeAt. Returns the UIObstacle on `parent` itself.
UIObstacle* BuildObstaclePanel(GameObject& panel, float ringSize, Vector2 badgeAt) {
    // The component goes on the panel passed in, which is the canvas itself for a plain obstacle
    // and a child panel for a building.
    auto* widget = panel.AddComponent<UIObstacle>();
    // The seconds sit inside the ring's top, clear of its stroke and of the badge below.
    widget->UIProgress = AddClearingRing(panel, ringSize, ringSize / 2 - 24);
    RectTransform* badge = Place(panel, "LevelBadge", badgeAt, {34, 34});
    AddImage(*badge, "", Color(0.16f, 0.12f, 0.08f, 0.78f));
    widget->LvlLabel = AddText(*Fill(badge->gameObject(), "LvlLabel"), "", 24);
    return widget;
}

// The badge hangs on the ring's lower right: for a ring of 150 it is centred at 67, -67 and covers
// 50 to 84 across, inside a canvas two cells high, whose lower edge is at -100.
UIObstacle* AddObstaclePanel(GameObject& widget, float ringSize) {
    RectTransform* panel = Fill(widget, "ObstaclePanel");
    return BuildObstaclePanel(panel->gameObject(), ringSize, {ringSize / 2 - 8, -ringSize / 2 + 8});
}

// The backing pill is optional so that two sliders can lie on one rectangle: the upper one goes
// without it and leaves the lower one's fill in view.
engine::Slider* AddSlider(GameObject& parent, const std::string& name, Vector2 at, Vector2 size, Color fillColor,
                          bool bWithBack) {
    RectTransform* rect = Place(parent, name, at, size);
    if (bWithBack) AddImage(*rect, "UI/Pill", Plate);
    auto* slider = rect->gameObject().AddComponent<engine::Slider>();
    slider->interactable = false;  // a gauge, not a control
    slider->transition = engine::Selectable::Transition::None;
    RectTransform* fill = Fill(rect->gameObject(), "Fill");
    AddImage(*fill, "UI/Pill", fillColor);
    slider->fillRect = fill;
    // The range is the number of level steps, so slider values are levels and not fractions from 0
    // to 1.
    slider->SetMaxValue(UIBuildingUPButton::SliderLevels);
    return slider;
}

UIBuildingUPButton* AddUpButton(GameObject& parent, Vector2 at) {
    FButtonLook look = AddPlateButton(parent, "UpButton", at, {192, 64}, OrangeButton);
    GameObject& root = look.Root->gameObject();
    auto* up = root.AddComponent<UIBuildingUPButton>();
    up->UIButtonState = look.State;

    // The level on the left, the price in the middle, the levels it buys on the corner.
    AddLocalisedText(*Place(root, "Lvl", {-70, 16}, {44, 16}), "SID_LVL", 13);
    up->LevelText = AddText(*Place(root, "LevelText", {-70, -3}, {44, 24}), "1", 22);
    AddImage(*Place(root, "CoinIcon", {-32, 5}, {26, 26}), "Resource/SOFT.png", Color::white());
    up->Cost = AddText(*Place(root, "Cost", {24, 5}, {84, 30}), "0", 23, TextAnchor::MiddleLeft);
    // Reaches past the button's corner on purpose: it ends at 106, 40 while the button ends at 96,
    // 32.
    RectTransform* plus = Place(root, "CanAddLevels", {84, 28}, {44, 24});
    AddImage(*plus, "UI/BadgePlate", Green);
    up->CanAddLevelsText = AddText(*Fill(plus->gameObject(), "CanAddLevelsText"), "+1", 16);
    // Where the building stands within its ten levels, and (lighter) how far the offer reaches.
    up->HelperSlider = AddSlider(root, "HelperSlider", {16, -20}, {132, 9}, Color(1, 0.96f, 0.8f, 0.9f), true);
    // Lies exactly on HelperSlider and is made after it, so the current level covers the start of
    // the offer and the part beyond stays visible.
    up->Slider = AddSlider(root, "Slider", {16, -20}, {132, 9}, Green, false);
    root.SetActive(false);
    return up;
}

// Carries the shared parts from their builder to the widget, which lets AddMineWidget build them
// before its UIMine component exists.
struct FProducerParts {
    UIProcessProgress* Progress = nullptr;
    UIBuildingUPButton* UpButton = nullptr;
    engine::Text* Profit = nullptr;
};

// What every producing building shows: the profit of a cycle on top, the cycle's bar under
// it, the level-up button at the foot; all hidden until the building produces.
FProducerParts AddProducerParts(GameObject& panel, float top, float bottom) {
    // The top and bottom are canvas coordinates from the middle. With 100 and -100 the profit
    // covers 65 to 99, the bar 42 to 62 and the level-up button -100 to -36, so the space from -36
    // to 42 stays free between them.
    FProducerParts parts;
    RectTransform* profit = Place(panel, "ProfitPanel", {0, top - 18}, {124, 34});
    AddImage(*profit, "UI/Pill", Plate);
    AddImage(*Place(profit->gameObject(), "Icon", {-44, 0}, {28, 28}), "Resource/SOFT.png", Color::white());
    RectTransform* amount = Place(profit->gameObject(), "CurrentProfit", {12, 0}, {88, 30});
    parts.Profit = AddText(*amount, "0", 22);
    profit->gameObject().SetActive(false);

    RectTransform* bar = Place(panel, "UIProgress", {0, top - 48}, {150, 20});
    auto* progress = bar->gameObject().AddComponent<UIProcessProgress>();
    engine::Image* back = AddImage(*Fill(bar->gameObject(), "Backgnd"), "UI/Pill", Plate);
    back->SetEnabled(false);
    progress->BackgndImage = back;
    engine::Image* fill = AddImage(*Fill(bar->gameObject(), "Fill", 2), "UI/Pill", Gold);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->gameObject().SetActive(false);
    progress->ProgressImage = fill;
    RectTransform* time = Fill(bar->gameObject(), "TimeText");
    progress->TimeText = AddText(*time, "", 16);
    time->gameObject().SetActive(false);
    // The bar is hidden twice over: its object is inactive, and so are its fill and time, with the
    // backing image disabled. Activating the bar alone would therefore show nothing.
    bar->gameObject().SetActive(false);
    parts.Progress = progress;

    parts.UpButton = AddUpButton(panel, {0, bottom + 32});
    return parts;
}

// A template because it relies on member names alone: it accepts a widget type that has Progress,
// UpButton and CurrentProfit, and another type fails to compile.
template <class TWidget>
void SetProducerParts(TWidget& widget, const FProducerParts& parts) {
    widget.Progress = parts.Progress;
    widget.UpButton = parts.UpButton;
    widget.CurrentProfit = parts.Profit;
}

}  // namespace

UIObstacle* AddObstacleWidget(GameObject& Root) {
    RectTransform* canvas = AddWidgetCanvas(Root, "UIObstacle", {0, 0}, {1, 1});
    // Replaces the depth set by AddWidgetCanvas, so it has to come after that call. At -0.02
    // instead of -0.3 an obstacle's widget lies closer to the board than a building's.
    canvas->localPosition = {0, 0, -0.02f};
    // Sized for a single cell of 100 units: the ring takes 96, and the 34 wide badge reaches 47 of
    // the 50 from middle to edge.
    return BuildObstaclePanel(canvas->gameObject(), 96, {30, -30});
}

// There is no obstacle panel here, as BuildForge puts no covering obstacle on the forge. The parts
// sit directly on the canvas and are hidden one by one, not through a common panel.
void AddForgeWidget(GameObject& Root, Forge&, Vector2 Centre) {
    RectTransform* canvas = AddWidgetCanvas(Root, "UIForge", Centre, {3, 2});
    auto* widget = canvas->gameObject().AddComponent<UIForge>();
    SetProducerParts(*widget, AddProducerParts(canvas->gameObject(), 100, -100));
}

void AddMineWidget(GameObject& Root, Mine& M, Vector2 Centre) {
    RectTransform* canvas = AddWidgetCanvas(Root, "UIMine", Centre, {2, 2});
    GameObject& widgetObject = canvas->gameObject();
    // The obstacle panel and the building panel fill the same canvas. The first starts active and
    // the second is switched off below, so a mine begins with its covering obstacle's view.
    AddObstaclePanel(widgetObject, 150);

    RectTransform* panel = Fill(widgetObject, "BuildingPanel");
    GameObject& parts = panel->gameObject();
    const FProducerParts producer = AddProducerParts(parts, 100, -100);

    // Lies over the level-up button's place, -94 to -38 against -100 to -36, so the two are meant
    // to take turns.
    FButtonLook activate = AddActionButton(parts, "ActivateButton", {0, -66}, {180, 56}, GreenButton, "Resource/SOFT.png",
                                           "SID_ACTIVATE");
    activate.Button->onClick.Add<&Mine::OnActivateClick>(&M);
    // Over the finished cycle's bar, under the profit: the level-up button below stays whole.
    FButtonLook collect =
        AddActionButton(parts, "CollectButton", {0, 36}, {160, 50}, OrangeButton, "UI/CollectIcon", "SID_COLLECT");
    collect.Button->onClick.Add<&Mine::OnCollectClick>(&M);

    // Its right edge is at -63, one unit clear of the profit panel, which starts at -62. The check
    // mark below has the same centre and takes over when the button is hidden.
    FButtonLook automate = AddPlateButton(parts, "AutoCollectButton", {-82, 82}, {38, 38}, GreenButton, "UI/Disc");
    AddImage(*Place(automate.Root->gameObject(), "Icon", {0, 0}, {26, 26}), "UI/AutoCollectIcon", Color::white());
    automate.Button->onClick.Add<&Mine::OnAutoCollectClick>(&M);
    automate.Root->gameObject().SetActive(false);
    RectTransform* check = Place(parts, "CheckMark", {-82, 82}, {34, 34});
    AddImage(*check, "UI/CheckMark", Color::white());
    check->gameObject().SetActive(false);
    // Hides the whole panel without changing the state of its children, so switching it on brings
    // up just those parts that were made active themselves.
    panel->gameObject().SetActive(false);

    auto* widget = widgetObject.AddComponent<UIMine>();
    SetProducerParts(*widget, producer);
    widget->BuildingPanel = &parts;
    widget->ActivateButton = &activate.Root->gameObject();
    widget->CollectButton = &collect.Root->gameObject();
    widget->AutoCollectButton = &automate.Root->gameObject();
    widget->CheckMark = &check->gameObject();
    // A second listener on the collect button, next to Mine::OnCollectClick. It is bound this late
    // because it needs the UIMine component, which is added after the buttons.
    collect.Button->onClick.Add<&UIMine::VFXOnCollect>(widget);
    // Mirrored, the widget stays over the footprint and the automation button moves to the
    // mine's outer side.
    widget->RevertLocalPos_X = Centre.x;
    // These are canvas units, the authored x of -82 with its sign turned, whereas RevertLocalPos_X
    // above is in cells. If the button or the check mark is moved, its value here has to follow.
    widget->RevertLocalPos_X_AutoCollectButton = 82;
    widget->RevertLocalPos_X_CheckMark = 82;
    // Parts authored at x 0 are their own mirror image, so they keep 0.
    widget->RevertLocalPos_X_ActivateButton = 0;
    widget->RevertLocalPos_X_UpButton = 0;
    widget->RevertLocalPos_X_UIProgress = 0;
}

void AddGatewayWidget(GameObject& Root, Gateway& G, Vector2 Centre, Vector2 Size) {
    RectTransform* canvas = AddWidgetCanvas(Root, "UIGateway", Centre, Size);
    GameObject& widgetObject = canvas->gameObject();
    // The canvas may be 7 cells wide, but the ring is centred and its badge is placed from the
    // ring's size, so both stay in the middle.
    AddObstaclePanel(widgetObject, 150);
    // Sits on the ring's centre and covers part of it, so it belongs on screen once the obstacle's
    // view is gone.
    FButtonLook pass =
        AddActionButton(widgetObject, "ActivateButton", {0, 0}, {190, 60}, GreenButton, "UI/GateIcon", "SID_GATEWAY_PASS");
    pass.Button->onClick.Add<&Gateway::OnNextClick>(&G);
    auto* widget = widgetObject.AddComponent<UIGateway>();
    widget->ActivateButton = &pass.Root->gameObject();
}

void AddLevelGateWidget(GameObject& Root, LevelGate& G, Vector2 Centre, Vector2 Size) {
    RectTransform* canvas = AddWidgetCanvas(Root, "UILevelGate", Centre, Size);
    GameObject& widgetObject = canvas->gameObject();
    AddObstaclePanel(widgetObject, 150);
    // Covers -92 to -32, inside the lower half of a canvas two cells high, which leaves the gate's
    // middle and the figure above it in view.
    FButtonLook next = AddActionButton(widgetObject, "ActivateButton", {0, -62}, {200, 60}, OrangeButton, "UI/GateIcon",
                                       "SID_NEXT_LEVEL");
    next.Button->onClick.Add<&LevelGate::OnNextClick>(&G);
    auto* widget = widgetObject.AddComponent<UILevelGate>();
    widget->ActivateButton = &next.Root->gameObject();
}

}  // namespace Tolvar::Content
