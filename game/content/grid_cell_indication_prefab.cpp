#include "game/content/grid_cell_indication_prefab.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "framework/pool/pool_object.h"
#include "game/interface/grid_cell_indication.h"

namespace Tolvar::Content {

void BuildGridCellIndication(engine::GameObject& root) {
    root.name = GridCellIndicationTag;
    root.AddComponent<ZarnPlugin::PoolObject>();
    auto* marker = root.AddComponent<GridCellIndication>();
    // By state number: merge gold, place-on-obstacle blue, place green; TBA has no colour.
    marker->StateColors = {engine::Color::Hex(0xFFC93C), engine::Color::Hex(0x3A86FF), engine::Color::Hex(0x8EE86B)};

    auto* border = engine::GameObject::Create("Border", &root);
    auto* frame = border->AddComponent<engine::SpriteRenderer>();
    frame->sprite = CellFrameSprite;
    frame->sortingOrder = 10;

    // Inside the frame on its lower edge, pointing down: turning the frame aims it.
    auto* arrowObject = engine::GameObject::Create("Arrow", border);
    arrowObject->transform().localPosition = {0, -0.62f, -0.01f};
    auto* arrow = arrowObject->AddComponent<engine::SpriteRenderer>();
    arrow->sprite = CellArrowSprite;
    arrow->size = {0.42f, 0.42f};
    arrow->sortingOrder = 11;
    arrowObject->SetActive(false);  // a fresh marker shows no arrow until a state asks for one

    marker->Border = frame;
    marker->Arrow = arrow;
}

engine::Prefab GridCellIndicationPrefab() { return engine::Prefab(GridCellIndicationTag, &BuildGridCellIndication); }

ZarnPlugin::Pool GridCellIndicationPoolRow() {
    ZarnPlugin::Pool row;
    row.Tag = GridCellIndicationTag;
    row.Prefabs = {GridCellIndicationPrefab()};
    row.Size = 16;  // a merge marker per unit of the dragged level, and the place marker
    row.Resize = ZarnPlugin::ResizePolicy::GROW;  // taking back a shown marker would lose a frame
    return row;
}

}  // namespace Tolvar::Content
