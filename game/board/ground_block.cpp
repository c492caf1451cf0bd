/*
 * Gives a ground tile its enemy or neutral look by copying that mesh's sprite and tint onto its
 * renderer.
 */
#include "game/board/ground_block.h"

#include "engine/render/sprite_renderer.h"

namespace Tolvar {

void GroundBlock::SetEnemyBlock(bool bIsEnemy) { ShowMesh(bIsEnemy ? EnemyGround : NeutralGround); }

void GroundBlock::ShowMesh(const FGroundMesh& Mesh) {
    if (!MF) return;
    MF->sprite = Mesh.Sprite;
    MF->color = Mesh.Tint;
}

}  // namespace Tolvar
