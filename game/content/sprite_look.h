#pragma once
// The one way the board's templates hang a sprite under an object: a named child at a local
// position, drawing the sprite at a size in world units and a sorting order.

#include "engine/core/math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Tolvar::Content {

engine::SpriteRenderer* AddLook(engine::GameObject& parent, const char* name, const char* sprite, engine::Vector3 at,
                                engine::Vector2 size, int order);

}  // namespace Tolvar::Content
