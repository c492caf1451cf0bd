/*
 * Describes the earning effects as prefabs, each a name paired with a function that assembles the
 * object on an empty root. The pool rows list the icon and the two amount labels, while the bunch
 * has its own prefab and carries no PoolObject. Both labels share AddAmountLabel; the board one
 * wraps it in a scaled world-space canvas.
 */
#include "game/content/reward_effect_prefabs.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/pool/pool_object.h"
#include "game/content/ui_layout.h"
#include "game/core/constants.h"
#include "game/interface/ui_add_item_vfx.h"
#include "game/interface/ui_res_vfx.h"
#include "game/interface/ui_res_vfx_bunch.h"

namespace Tolvar::Content {

namespace {

using namespace Layout;
using engine::GameObject;

constexpr float IconSize = 44;
constexpr float BoardUnitsPerPixel = 0.01f;  // a board label is laid out in hundredths of a cell
constexpr float BoardLabelZ = -0.6f;         // over the board's looks and widgets

void BuildBunch(GameObject& root) {
    root.name = "UIResVFXBunch";
    // Zero size, so the bunch is only a point to place icons around.
    root.AddComponent<engine::RectTransform>()->sizeDelta = {0, 0};
    root.AddComponent<UIResVFXBunch>();
}

void BuildIcon(GameObject& root) {
    root.name = UIResVFXBunch::IconTag;
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->sizeDelta = {IconSize, IconSize};
    AddImage(*rect, "Resource/SOFT.png", Color::white());
    root.AddComponent<ZarnPlugin::PoolObject>();
    root.AddComponent<UIResVFX>();
}

// A bold amount with a dark outline; the label is the child the animation moves.
UIAddItemVFX* AddAmountLabel(GameObject& root, int fontSize) {
    engine::RectTransform* rect = Place(root, "Amount", {0.5f, 0.5f}, {0, 0}, {220, 60});
    engine::Text* label = AddText(*rect, "", fontSize, Color::white());
    AddOutline(*label, Ink, 2);
    auto* vfx = root.AddComponent<UIAddItemVFX>();
    vfx->AmountLabel = label;
    vfx->PoolOComp = root.GetComponent<ZarnPlugin::PoolObject>();
    vfx->PunchScale = {0.35f, 0.35f, 0.35f};
    vfx->LocalMove = {0, 36, 0};
    return vfx;
}

void BuildHudLabel(GameObject& root) {
    root.name = Constants::VFX::AddItemAmountOnUI;
    root.AddComponent<engine::RectTransform>()->sizeDelta = {220, 60};
    root.AddComponent<ZarnPlugin::PoolObject>();
    AddAmountLabel(root, 30);
}

// The pooled object is the root, while the label and its animation component live on the canvas
// child.
void BuildBoardLabel(GameObject& root) {
    root.name = Constants::VFX::AddItemAmount;
    root.AddComponent<ZarnPlugin::PoolObject>();
    auto* canvasObject = GameObject::Create("Canvas", &root);
    auto* rect = canvasObject->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {220, 60};
    // Shrinks the 220 by 60 layout to 2.2 by 0.6 board units, so a local offset of 36 inside it
    // comes to 0.36.
    rect->localScale = {BoardUnitsPerPixel, BoardUnitsPerPixel, BoardUnitsPerPixel};
    rect->localPosition = {0, 0.3f, BoardLabelZ};
    canvasObject->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    UIAddItemVFX* vfx = AddAmountLabel(*canvasObject, 30);
    // The canvas child has no PoolObject, so the lookup in AddAmountLabel found none; this points
    // the effect at the root's.
    vfx->PoolOComp = root.GetComponent<ZarnPlugin::PoolObject>();
}

}  // namespace

engine::Prefab ResVFXBunchPrefab() { return engine::Prefab("UIResVFXBunch", &BuildBunch); }

// Each row uses one constant for both the pool tag and the prefab name, and the builders give the
// root that same name, so change them together. The numbers are pool sizes: 36 icons under the
// growing policy, and 4 HUD and 6 board labels under the reusing one.
std::vector<ZarnPlugin::Pool> RewardEffectPoolRows() {
    using ZarnPlugin::ResizePolicy;
    return {
        {UIResVFXBunch::IconTag, {engine::Prefab(UIResVFXBunch::IconTag, &BuildIcon)}, 36, ResizePolicy::GROW},
        {Constants::VFX::AddItemAmountOnUI, {engine::Prefab(Constants::VFX::AddItemAmountOnUI, &BuildHudLabel)}, 4,
         ResizePolicy::REUSE},
        {Constants::VFX::AddItemAmount, {engine::Prefab(Constants::VFX::AddItemAmount, &BuildBoardLabel)}, 6,
         ResizePolicy::REUSE},
    };
}

}  // namespace Tolvar::Content
