#pragma once
// GroundBlock: one tile of ground under the board, neutral or enemy (under obstacles and
// locked buildings). A mesh here is what the tile's renderer draws: a sprite and a tint.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class SpriteRenderer;
}

namespace Tolvar {

struct FGroundMesh {
    std::string Sprite;  // empty: a plain square of the tint
    engine::Color Tint;
};

class GroundBlock : public engine::Component {
public:
    FGroundMesh EnemyGround;
    FGroundMesh NeutralGround;
    engine::Ref<engine::SpriteRenderer> MF;

    void SetEnemyBlock(bool bIsEnemy);
    // Shows one of the meshes on MF.
    void ShowMesh(const FGroundMesh& Mesh);
    void BeginPlay() {}
};

}  // namespace Tolvar
