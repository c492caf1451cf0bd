#pragma once
// UIResVFXBunch: one burst of reward icons from a point to a counter: up to 12 for an item
// (one an item), 10 for soft currency. It lives until its last icon lands.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Transform;
}

namespace ZarnPlugin {
struct Item;
}

namespace Tolvar {

class UIResVFXBunch final : public engine::Component {
public:
    static constexpr int MaxItemIcons = 12;
    static constexpr int SoftIcons = 10;
    static constexpr const char* IconTag = "UIResVFX";

    std::string Address;  // the icons' sprite

    // StartPos is on the board; no item means soft currency. A bunch that gets no icon goes at once.
    void Init(const ZarnPlugin::Item* I, engine::Transform* Destination, engine::Vector3 StartPos, float Scale);
};

}  // namespace Tolvar
