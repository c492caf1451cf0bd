/*
 * Builds the board's scenery out of plain coloured squares. RegisterEnvironmentPrefabs puts the
 * ground and border templates in the asset catalogue, while BuildBoardEnvironment makes the one
 * Environment object directly under its parent. AddSquare draws for both, and the sorting orders
 * shared here decide what covers what.
 */
#include "game/content/environment_prefabs.h"

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/cell_obj_generator.h"
#include "game/board/environment.h"
#include "game/board/ground_block.h"
#include "game/board/ground_border_builder.h"
#include "game/content/board_object_prefabs.h"

namespace Tolvar::Content {

namespace {

const engine::Color NeutralGreen = engine::Color::Hex(0x7CC95B);
const engine::Color EnemyBrown = engine::Color::Hex(0x7D6650);
const engine::Color Backdrop = engine::Color::Hex(0x6CB64F);
const engine::Color BorderBase = engine::Color::Hex(0x3E5A33);
const engine::Color BorderFace = engine::Color::Hex(0x50703F);

// Under everything on the board; the border over the ground it meets.
constexpr int BackdropOrder = -30;
constexpr int GroundOrder = -20;
// The border's face uses the next order up, -9, so it still lies below anything drawn at 0. Leave
// that step free when adding layers.
constexpr int BorderOrder = -10;

engine::SpriteRenderer* AddSquare(engine::GameObject& object, engine::Color color, engine::Vector2 size, int order) {
    auto* square = object.AddComponent<engine::SpriteRenderer>();
    square->color = color;
    square->size = size;
    square->sortingOrder = order;
    return square;
}

}  // namespace

// The block starts with the same green as its NeutralGround entry, so a fresh tile already looks
// neutral before anyone changes its state.
void BuildGroundBlock(engine::GameObject& root) {
    root.name = "GroundBlock";
    auto* block = root.AddComponent<GroundBlock>();
    block->NeutralGround = {"", NeutralGreen};
    block->EnemyGround = {"", EnemyBrown};
    block->MF = AddSquare(root, NeutralGreen, {1, 1}, GroundOrder);
}

// Leaves the root unnamed because the top and bottom borders share it; each registration sets its
// own name first.
void BuildBorderBlock(engine::GameObject& root) {
    AddSquare(root, BorderBase, {1, 1}, BorderOrder);
    auto* face = engine::GameObject::Create("Face", &root);
    // With both squares centred, the face spans -0.34 to 0.42 in height on a tile from -0.5 to
    // 0.5. That leaves a dark rim of 0.08 at the top and sides and 0.16 at the bottom, which gives
    // the tile its depth.
    face->transform().localPosition = {0, 0.04f, 0};
    AddSquare(*face, BorderFace, {0.84f, 0.76f}, BorderOrder + 1);
}

void RegisterEnvironmentPrefabs() {
    engine::Assets::RegisterPrefab(GroundBlockAddress, &BuildGroundBlock);
    engine::Assets::RegisterPrefab(BottomBorderBlockAddress, [](engine::GameObject& root) {
        root.name = "BottomBorderBlock";
        BuildBorderBlock(root);
    });
    engine::Assets::RegisterPrefab(TopBorderBlockAddress, [](engine::GameObject& root) {
        root.name = "TopBorderBlock";
        BuildBorderBlock(root);
    });
}

Environment* BuildBoardEnvironment(engine::GameObject& parent) {
    auto* root = engine::GameObject::Create("Environment", &parent);
    for (const char* name : {"Units", "Buildings", "Obstacles", "Pickups", "Other", "Decor", "GroundBounds"})
        engine::GameObject::Create(name, root);

    // Neutral ground past the board's edges and under any cell the ground pass leaves bare
    // (its top row): the board reads as one field.
    auto* backdrop = engine::GameObject::Create("Backdrop", root);
    // Centred on the Environment object, it reaches 30 units to each side and 200 up and down. A
    // board or camera view going beyond that would show its edge.
    AddSquare(*backdrop, Backdrop, {60, 400}, BackdropOrder);

    auto* builder = root->AddComponent<GroundBorderBuilder>();
    // Ground and side border steps match the 1 by 1 squares made in BuildGroundBlock and
    // BuildBorderBlock; change the two together.
    builder->GroundBlockSize = {1, 1};
    builder->GroudnBlockOffset = {0, 0};
    builder->SideBorderBlockSize = {1, 1};
    builder->BottomBorderSize = {1, 2};  // the row under the board
    builder->TopBOrderSize = {1, 2};     // the row above it

    auto* generator = root->AddComponent<CellObjGenerator>();
    generator->CellAmount = CellHolderVariantCounts();

    auto* environment = root->AddComponent<Environment>();
    environment->CellObjGenerator = generator;
    return environment;
}

}  // namespace Tolvar::Content
