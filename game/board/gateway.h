#pragma once
// Gateway: closes off the upper rows of the map until every mine below it is active and the
// player passes it. A passed gateway is READY_TO_CLAIM: it shrinks to one row, the forge moves
// up to its row, and the rows up to the next closed gateway open.

#include "engine/core/object.h"
#include "framework/items/item.h"
#include "game/board/building.h"

namespace engine {
class GameObject;
}

namespace Tolvar {

class Gateway : public Building {
public:
    engine::Ref<engine::GameObject> CageMesh;  // shown while closed

    // Its configuration id is LEVEL_GATE_ and its index.
    [[nodiscard]] EType Type() const override { return EType::LEVEL_GATE; }
    void BeginPlay() override;
    bool SwitchState(EState NewState) override;
    // A gateway's process produces nothing.
    void BNGen_EventOnBigNumGenerated(BigNumGenerator*, std::shared_ptr<ZarnPlugin::BigNum>) override {}

    void OnNextClick();
    void OnInfoClick();
    void PassTheGateway();

private:
    void OnGAtesUnlocked();
    // What passing pays: the item of clearing a box obstacle of the gateway's level.
    [[nodiscard]] ZarnPlugin::Item GetPassReward() const;
    void MoveForgesToMyRow(int Row);
};

}  // namespace Tolvar
