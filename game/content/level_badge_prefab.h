#pragma once
// The small level badge that board objects carry in their lower right corner: a dark square on
// a world-space canvas of 100 units to the cell, with a bold number. The caller adds the
// component that writes the number.

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Tolvar::Content {

struct FLevelBadgeLook {
    engine::GameObject* Badge = nullptr;
    engine::Text* Label = nullptr;
};

FLevelBadgeLook AddLevelBadgeLook(engine::GameObject& root, const char* name);

}  // namespace Tolvar::Content
