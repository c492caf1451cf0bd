#pragma once
// LevelBadge: the small level number on a board object, read once when the object first
// shows. Board objects keep their level from placement on, so one read is enough.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace Tolvar {

class LevelBadge : public engine::Component {
public:
    engine::Ref<engine::Text> Label;
    std::function<int()> Level;

    void Start() override;
    void Refresh();
};

}  // namespace Tolvar
