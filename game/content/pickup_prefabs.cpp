/*
 * Builds the rewards that lie on the board and the puff shown for them, and supplies them both as
 * prefabs by address and as rows for the object pool. Each pickup starts from the same base, then
 * gets its own component, sound and sprites. One table of tag, builder and pool size feeds both
 * RegisterPickupPrefabs and PickupPoolRows, so a new kind in the table reaches both. The puff
 * exists only as a pool row, and the unit pickup is only registered here.
 */
#include "game/content/pickup_prefabs.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/items/item.h"
#include "framework/pool/pool_object.h"
#include "framework/ui/click_listener.h"
#include "game/board/big_num_pickup.h"
#include "game/board/environment.h"
#include "game/board/gift_pickup.h"
#include "game/board/grid_object.h"
#include "game/board/item_pickup.h"
#include "game/content/board_piece.h"
#include "game/content/grid_cell_indication_prefab.h"
#include "game/content/sprite_look.h"
#include "game/content/unit_prefabs.h"
#include "game/core/constants.h"
#include "game/interface/board_effect.h"

namespace Tolvar::Content {

namespace {

namespace Prefabs = Constants::GridObjectPrefabs;
namespace Res = Constants::ResUIDs;

// With the units (6): pickups lie on cells as units stand on them.
constexpr int PickupSortingOrder = 6;

// What every pickup has: the pool mark, a one-cell footprint and the tap.
void BuildPickupBase(engine::GameObject& root, const char* Tag) {
    BuildMovablePiece(root, Tag);
    root.AddComponent<ZarnPlugin::ClickListener>();
}

// The amount in bold white under the look: a world-space canvas of 100 units to the cell.
engine::Text* AddAmountLabel(engine::GameObject& root) {
    auto* labelObject = engine::GameObject::Create("AmountLabel", &root);
    auto* rect = labelObject->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {96, 30};
    // At a scale of 0.01 this is 0.96 by 0.3 of a cell. Centred at -0.33 it spans -0.48 to -0.18,
    // just inside the cell's lower edge at -0.5.
    rect->localScale = {0.01f, 0.01f, 0.01f};
    rect->localPosition = {0, -0.33f, -0.02f};
    labelObject->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    auto* label = labelObject->AddComponent<engine::Text>();
    label->fontSize = 22;
    label->bold = true;
    label->color = engine::Color(1, 1, 1);
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    label->verticalOverflow = engine::VerticalWrapMode::Overflow;
    label->raycastTarget = false;  // the tap goes to the pickup beneath
    labelObject->AddComponent<engine::Outline>()->effectColor = engine::Color(0.2f, 0.13f, 0.06f, 0.9f);
    return label;
}

// Shared by the pickups that grant an Item; they differ only in tag, content and sprite.
void BuildItemPickup(engine::GameObject& root, const char* Tag, ZarnPlugin::Item Content, const char* Sprite) {
    BuildPickupBase(root, Tag);
    auto* pickup = root.AddComponent<ItemPickup>();
    pickup->PlaySoundOnPickup = ItemPickupSound;
    // Content was taken by value and is moved out here, so it must not be read after this line.
    pickup->AddMe = std::move(Content);
    AddLook(root, "Look", Sprite, {0, 0.06f, 0}, {0.66f, 0.66f}, PickupSortingOrder);
    pickup->AmountLabel = AddAmountLabel(root);
}

// Build is a plain function pointer, which lets the table be constexpr. Tag names the pool row and
// also yields the prefab's address.
struct FPickupTemplate {
    const char* Tag;
    void (*Build)(engine::GameObject&);
    int PoolSize;
};

// Soft coins drop from most obstacles; the rest a few a level. Short pools grow.
constexpr FPickupTemplate PickupTemplates[] = {
    {Prefabs::BigNumPickup, &BuildBigNumPickup, 8}, {Prefabs::HardPickup, &BuildHardPickup, 3},
    {Prefabs::ElixirPickup, &BuildElixirPickup, 3}, {Prefabs::LootBoxPickup, &BuildLootBoxPickup, 3},
    {Prefabs::GiftPickup, &BuildGiftPickup, 2},
};

}  // namespace

// Registration goes through this one helper, so the addresses follow the scheme Environment uses
// for objects of the PICKUP type.
std::string PickupAddress(const std::string& Tag) { return Environment::GetObjectAddress(GridObject::EType::PICKUP, Tag); }

// Does not go through BuildItemPickup, because it has a component of its own and no Item to carry.
// The label is left without text here.
void BuildBigNumPickup(engine::GameObject& root) {
    BuildPickupBase(root, Prefabs::BigNumPickup);
    auto* pickup = root.AddComponent<BigNumPickup>();
    pickup->PlaySoundOnPickup = CoinPickupSound;
    AddLook(root, "Look", CoinPickupSprite, {0, 0.06f, 0}, {0.62f, 0.62f}, PickupSortingOrder);
    pickup->AmountLabel = AddAmountLabel(root);
}

void BuildHardPickup(engine::GameObject& root) {
    BuildItemPickup(root, Prefabs::HardPickup, ZarnPlugin::Item(Res::ResType, Res::HARD, 1), GemPickupSprite);
}

void BuildElixirPickup(engine::GameObject& root) {
    BuildItemPickup(root, Prefabs::ElixirPickup, ZarnPlugin::Item(Res::ResType, Res::ELIXIR, 1), ElixirPickupSprite);
}

void BuildLootBoxPickup(engine::GameObject& root) {
    BuildItemPickup(root, Prefabs::LootBoxPickup, ZarnPlugin::Item(Res::BOX, Res::COMMON_BOX, 1), LootBoxPickupSprite);
    // A warm frame tells the reward from the box obstacles around it.
    AddLook(root, "Frame", CellFrameSprite, {}, {0.92f, 0.92f}, PickupSortingOrder - 1)->color =
        engine::Color::Hex(0xFFE08A, 0.9f);
}

// Has no amount label, unlike the other kinds in the table, so its look sits in the centre of the
// cell instead of 0.06 above it.
void BuildGiftPickup(engine::GameObject& root) {
    BuildPickupBase(root, Prefabs::GiftPickup);
    root.AddComponent<GiftPickup>()->PlaySoundOnPickup = GiftPickupSound;
    AddLook(root, "Frame", CellFrameSprite, {}, {0.92f, 0.92f}, PickupSortingOrder - 1)->color =
        engine::Color::Hex(0xFF9F1C, 0.9f);
    AddLook(root, "Look", GiftPickupSprite, {}, {0.72f, 0.72f}, PickupSortingOrder);
}

void BuildPickupDestroyEffect(engine::GameObject& root) {
    root.name = Constants::VFX::UnitPickup;
    // Slightly longer than the effect's Duration of 0.45, so the puff can finish before its
    // lifetime is up. Raise both together.
    root.AddComponent<ZarnPlugin::PoolObject>()->Lifetime = 0.5f;
    auto* effect = root.AddComponent<BoardEffect>();
    // Order 8, above the pickups and units at 6.
    effect->Look = AddLook(root, "Puff", PickupPuffSprite, {}, {0.9f, 0.9f}, PickupSortingOrder + 2);
    effect->Duration = 0.45f;
    effect->Rise = 0.25f;
    effect->StartScale = 0.6f;
}

void RegisterPickupPrefabs() {
    for (const FPickupTemplate& kind : PickupTemplates) engine::Assets::RegisterPrefab(PickupAddress(kind.Tag), kind.Build);
    // Kept out of the table because PickupPoolRows would otherwise make a row for it as well.
    engine::Assets::RegisterPrefab(PickupAddress(Prefabs::UnitPickup), &BuildUnitPickup);
}

// Gives six rows, one for each table entry and one for the puff. Each row carries the builder
// itself, so nothing is looked up by address here.
std::vector<ZarnPlugin::Pool> PickupPoolRows() {
    using ZarnPlugin::ResizePolicy;
    std::vector<ZarnPlugin::Pool> rows;
    // Pickups grow: taking back one in use would pull a reward off the board.
    for (const FPickupTemplate& kind : PickupTemplates)
        rows.push_back({kind.Tag, {engine::Prefab(kind.Tag, kind.Build)}, kind.PoolSize, ResizePolicy::GROW});
    // The row's name matches the name BuildPickupDestroyEffect gives its root. Two are ready at
    // the start, and more are made when several pickups vanish at once.
    rows.push_back({Constants::VFX::UnitPickup,
                    {engine::Prefab(Constants::VFX::UnitPickup, &BuildPickupDestroyEffect)},
                    2,
                    ResizePolicy::GROW});
    return rows;
}

}  // namespace Tolvar::Content
