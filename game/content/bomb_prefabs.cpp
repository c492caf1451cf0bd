#include "game/content/bomb_prefabs.h"

#include <string>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "framework/pool/pool_object.h"
#include "game/board/bomb.h"
#include "game/board/bomb_controller.h"
#include "game/board/drag_and_drop.h"
#include "game/board/environment.h"
#include "game/board/grid_object.h"
#include "game/content/board_piece.h"
#include "game/content/level_badge_prefab.h"
#include "game/content/sprite_look.h"
#include "game/core/constants.h"
#include "game/interface/board_effect.h"
#include "game/interface/ui_bomb.h"

namespace Tolvar::Content {

namespace {

namespace Prefabs = Constants::GridObjectPrefabs;

// As units stand (6); the blast above everything on the board but the markers.
constexpr int BombSortingOrder = 6;

}  // namespace

void BuildBomb(engine::GameObject& root) {
    BuildMovablePiece(root, Prefabs::Bomb);
    // Carried as units are: a little above the finger and in front of the board.
    root.AddComponent<DragAndDrop>()->Offset = {0, 0.3f, -1};
    auto* bomb = root.AddComponent<Bomb>();
    AddLook(root, "Look", BombSprite, {}, {0.8f, 0.8f}, BombSortingOrder);
    const FLevelBadgeLook badge = AddLevelBadgeLook(root, "UIBomb");
    badge.Label->text = std::to_string(1);  // a new bomb's level until its first update
    auto* widget = badge.Badge->AddComponent<UIBomb>();
    widget->MyBomb = bomb;
    widget->LvlLabel = badge.Label;
}

void BuildExplosionEffect(engine::GameObject& root) {
    root.name = Constants::VFX::Explosion;
    root.AddComponent<ZarnPlugin::PoolObject>()->Lifetime = 0.7f;
    auto* effect = root.AddComponent<BoardEffect>();
    effect->Look = AddLook(root, "Blast", ExplosionSprite, {}, {1.4f, 1.4f}, BombSortingOrder + 2);
    effect->Duration = 0.6f;
    effect->Rise = 0.15f;
    effect->StartScale = 0.4f;
}

BombController* BuildBombController(engine::GameObject& parent) {
    return engine::GameObject::Create("BombController", &parent)->AddComponent<BombController>();
}

void RegisterBombPrefabs() {
    engine::Assets::RegisterPrefab(Environment::GetObjectAddress(GridObject::EType::BOMB, Prefabs::Bomb), &BuildBomb);
}

std::vector<ZarnPlugin::Pool> BombPoolRows() {
    using ZarnPlugin::ResizePolicy;
    // Bombs grow like units: taking back one in use would pull it off the board.
    return {
        {Prefabs::Bomb, {engine::Prefab(Prefabs::Bomb, &BuildBomb)}, 4, ResizePolicy::GROW},
        {Constants::VFX::Explosion, {engine::Prefab(Constants::VFX::Explosion, &BuildExplosionEffect)}, 2,
         ResizePolicy::GROW},
    };
}

}  // namespace Tolvar::Content
