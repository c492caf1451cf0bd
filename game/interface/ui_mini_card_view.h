#pragma once
// UIMiniCardView: one row of the box information pop-up: the range of copies a guaranteed
// card box gives.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace Tolvar {

class UIMiniCardView : public engine::Component {
public:
    engine::Ref<engine::Text> CardsAmount;

    // "{0}-{1}" with the range; the row is shown.
    void Init(engine::Vector2Int Range);
};

}  // namespace Tolvar
