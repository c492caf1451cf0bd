#pragma once
// UIMiniCardView: the range of card copies a box can hold, "3-5", in the box information.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace Tolvar {

class UIMiniCardView final : public engine::Component {
public:
    engine::Ref<engine::Text> CardsAmount;

    void Init(engine::Vector2Int Item);
};

}  // namespace Tolvar
