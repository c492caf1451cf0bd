/*
 * Builds the templates of obstacles and cell holders and offers them both as registered assets and
 * as pool rows. ObstacleKinds is the one table behind the obstacle tags, addresses, prefabs and
 * rows, so a kind added there reaches them all. Registered and pooled obstacles run the same
 * BuildObstacle, which keeps the two alike. Cell holders come from their own table and are
 * registered but get no pool rows here.
 */
#include "game/content/board_object_prefabs.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "framework/pool/pool_object.h"
#include "game/board/big_num_generator.h"
#include "game/board/environment.h"
#include "game/board/grid_object.h"
#include "game/board/obstacle.h"
#include "game/content/building_widget_prefabs.h"
#include "game/content/sprite_look.h"
#include "game/core/constants.h"

namespace Tolvar::Content {

namespace {

namespace Prefabs = Constants::GridObjectPrefabs;

// Board objects draw over the ground (0 and below) and under markers (10 and up).
constexpr int ObjectSortingOrder = 5;

struct FCellHolderLook {
    const char* Name;
    engine::Vector2Int Size;
    const char* Sprite;
};

// Each name holds the size and a variant index counted from 0. The number of rows per area has to
// agree with CellHolderVariantCounts.
constexpr FCellHolderLook CellHolders[] = {
    {"CellHolder_1x1_0", {1, 1}, "Board/CellHolder_Flower"},
    {"CellHolder_1x1_1", {1, 1}, "Board/CellHolder_Tulip"},
    {"CellHolder_1x1_2", {1, 1}, "Board/CellHolder_Mushroom"},
    {"CellHolder_2x2_0", {2, 2}, "Board/CellHolder_Fountain"},
    {"CellHolder_2x2_1", {2, 2}, "Board/CellHolder_Camp"},
};

// Picks the pickup tag that goes into SpawnOnDestroy; SOFT and TIME leave the switch and share the
// number pickup.
const char* RewardTag(EObstacleType Type) {
    switch (Type) {
        case EObstacleType::HARD: return Prefabs::HardPickup;
        case EObstacleType::ELIXIR: return Prefabs::ElixirPickup;
        case EObstacleType::BOX: return Prefabs::LootBoxPickup;
        case EObstacleType::EGG: return Prefabs::UnitPickup;
        case EObstacleType::SOFT:
        case EObstacleType::TIME: break;
    }
    return Prefabs::BigNumPickup;
}

// Tag is an owned string because soft tags are formatted at run time, while Sprite points to
// constants that outlive any copy of the row.
struct FObstacleKind {
    std::string Tag;
    EObstacleType Type;
    const char* Sprite;
    int PoolSize;
};

// Builds a fresh table on each call. The sizes add up to 112 objects: 8 soft levels of 8, 12 of 2,
// and 4 special kinds of 6.
std::vector<FObstacleKind> ObstacleKinds() {
    std::vector<FObstacleKind> kinds;
    // The authored levels are mostly obstacles of levels 1 to 8; the special kinds come a few a
    // level. A short pool grows, so these only save the first loads their frames.
    for (int level = 1; level <= SoftObstacleTemplates; ++level)
        kinds.push_back({fmt::format("{0}_{1}", Prefabs::ObstacleSoft, level), EObstacleType::SOFT,
                         SoftObstacleSprite(level), level <= 8 ? 8 : 2});
    kinds.push_back({Prefabs::ObstacleEgg, EObstacleType::EGG, ObstacleEggSprite, 6});
    kinds.push_back({Prefabs::ObstacleHard, EObstacleType::HARD, ObstacleGemSprite, 6});
    kinds.push_back({Prefabs::ObstacleElixir, EObstacleType::ELIXIR, ObstacleElixirSprite, 6});
    kinds.push_back({Prefabs::ObstacleBox, EObstacleType::BOX, ObstacleBoxSprite, 6});
    return kinds;
}

void BuildCellHolder(engine::GameObject& root, const FCellHolderLook& look) {
    root.name = look.Name;
    auto* gridObject = root.AddComponent<GridObject>();
    gridObject->bStatic = true;
    gridObject->SizeInCells = look.Size;
    // The anchor is the lower-left cell: the look sits in the middle of the footprint.
    const engine::Vector3 middle{0.5f * static_cast<float>(look.Size.x - 1), 0.5f * static_cast<float>(look.Size.y - 1), 0};
    // A 2x2 holder is centred at (0.5, 0.5) with a look of 1.6 by 1.6; a 1x1 holder stays at the
    // anchor with 0.8 by 0.8.
    AddLook(root, "Look", look.Sprite, middle,
            {0.8f * static_cast<float>(look.Size.x), 0.8f * static_cast<float>(look.Size.y)}, ObjectSortingOrder);
}

}  // namespace

// Area 1 has three variants and area 4, the 2x2 holders, has two; the zeros stand for areas 2 and
// 3, which have none.
std::vector<int> CellHolderVariantCounts() { return {3, 0, 0, 2}; }

std::vector<std::string> ObstacleTags() {
    std::vector<std::string> tags;
    for (const FObstacleKind& kind : ObstacleKinds()) tags.push_back(kind.Tag);
    return tags;
}

std::string ObstacleAddress(const std::string& Tag) {
    return Environment::GetObjectAddress(GridObject::EType::OBSTACLE, Tag);
}

std::string CellHolderAddress(const std::string& Name) {
    return Environment::GetObjectAddress(GridObject::EType::CELL_HOLDER, Name);
}

// Each band is five levels wide up to 15. Levels below 1 also get the rock, and anything above 15
// the log.
const char* SoftObstacleSprite(int Level) {
    if (Level <= 5) return ObstacleRockSprite;
    if (Level <= 10) return ObstacleTreeSprite;
    if (Level <= 15) return ObstaclePineSprite;
    return ObstacleLogSprite;
}

void BuildObstacle(engine::GameObject& root, const std::string& Tag, EObstacleType Type, const char* Sprite) {
    root.name = Tag;
    root.AddComponent<ZarnPlugin::PoolObject>();
    auto* gridObject = root.AddComponent<GridObject>();
    gridObject->bStatic = true;  // never swapped with a unit, never merged
    gridObject->SizeInCells = {1, 1};
    root.AddComponent<BigNumGenerator>();
    auto* obstacle = root.AddComponent<Obstacle>();
    obstacle->ObstacleType = Type;
    obstacle->SpawnOnDestroy = RewardTag(Type);

    if (Type == EObstacleType::HARD) {
        // A gem set in rock.
        AddLook(root, "Look", ObstacleRockSprite, {0, 0, 0}, {0.9f, 0.9f}, ObjectSortingOrder);
        // The gem sits one sorting step above the rock, so the rock cannot cover it.
        AddLook(root, "Gem", Sprite, {0.08f, 0.12f, -0.01f}, {0.5f, 0.5f}, ObjectSortingOrder + 1);
    } else {
        AddLook(root, "Look", Sprite, {0, 0, 0}, {0.86f, 0.86f}, ObjectSortingOrder);
    }
    AddObstacleWidget(root);
}

// Looks the tag up in the table and returns an empty Prefab when no kind has it.
engine::Prefab ObstaclePrefab(const std::string& Tag) {
    for (const FObstacleKind& kind : ObstacleKinds())
        if (kind.Tag == Tag)
            return engine::Prefab(kind.Tag, [kind](engine::GameObject& root) { BuildObstacle(root, kind.Tag, kind.Type, kind.Sprite); });
    return {};
}

void RegisterBoardObjectPrefabs() {
    for (const FObstacleKind& kind : ObstacleKinds()) {
        // The kind is captured by value: the table is a temporary that ends with the loop, while
        // the builder is kept and runs later.
        engine::Assets::RegisterPrefab(ObstacleAddress(kind.Tag), [kind](engine::GameObject& root) {
            BuildObstacle(root, kind.Tag, kind.Type, kind.Sprite);
        });
    }
    for (const FCellHolderLook& look : CellHolders)
        engine::Assets::RegisterPrefab(CellHolderAddress(look.Name), [look](engine::GameObject& root) { BuildCellHolder(root, look); });
}

std::vector<ZarnPlugin::Pool> ObstaclePoolRows() {
    std::vector<ZarnPlugin::Pool> rows;
    for (const FObstacleKind& kind : ObstacleKinds()) {
        ZarnPlugin::Pool row;
        row.Tag = kind.Tag;
        // The row carries its own prefab made from the tag, so filling the pool does not depend on
        // the registered addresses.
        row.Prefabs = {ObstaclePrefab(kind.Tag)};
        row.Size = kind.PoolSize;
        // Obstacles are never reused in a level: a short pool makes more rather than take one back.
        row.Resize = ZarnPlugin::ResizePolicy::GROW;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace Tolvar::Content
