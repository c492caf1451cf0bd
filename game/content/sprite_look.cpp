/*
 * Creates a named child object with a sprite renderer and returns that renderer, so callers can go
 * on to adjust it; the object itself is reachable through it.
 */
#include "game/content/sprite_look.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace Tolvar::Content {

engine::SpriteRenderer* AddLook(engine::GameObject& parent, const char* name, const char* sprite, engine::Vector3 at,
                                engine::Vector2 size, int order) {
    auto* look = engine::GameObject::Create(name, &parent);
    look->transform().localPosition = at;
    auto* renderer = look->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->size = size;
    renderer->sortingOrder = order;
    return renderer;
}

}  // namespace Tolvar::Content
