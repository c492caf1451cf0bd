#pragma once
// GridCellIndication: a pooled marker lying on the board while a unit or bomb is dragged: a
// frame over a footprint in the colour of its state and, for a place next to an obstacle, an
// arrow toward that obstacle. The template carries a PoolObject; controllers take markers
// from the pool, set them up with BeginPlay and hand them back with CustomDestroy.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Tolvar {

class GridCellIndication final : public engine::Component {
public:
    enum class EState : int { MERGE = 0, PLACE_OBSTACLE = 1, PLACE = 2, TBA = 3 };

    std::vector<engine::Color> StateColors;  // authored, indexed by the state's number
    engine::Ref<engine::SpriteRenderer> Border;
    engine::Ref<engine::SpriteRenderer> Arrow;  // sits in the frame's hierarchy, pointing down
    EState CurrentState = EState::MERGE;
    engine::Ref<engine::Transform> ObjectOfInterest;

    // The centre of the cell of an object's footprint nearest to a point. The board manager
    // installs it while a level runs; without it the object's own position stands in.
    static inline std::function<engine::Vector3(engine::Vector3 ObjectPos, engine::Vector3 MyPos)> NearestObjectPoint;

    // NewPos is the centre of the footprint's anchor cell; the footprint grows right and up.
    void BeginPlay(engine::Vector3 NewPos, engine::Vector2Int Size, EState NewCurrentState,
                   engine::Transform* NewObjectOfInterest, float ZOffset, float ScaleCoef);
    void UpdateState();
    void SetStateColor();
    // Turns the frame so that its downward side faces the nearest cell of T.
    void RotateTowardThe(engine::Transform* T);

    void MergeState();
    void PlaceState();
    void PlaceObstacleState();

private:
    void ToggleArrow(bool on);
};

}  // namespace Tolvar
