#pragma once
// Mine: the level's producer. Cleared of its covering obstacle it stands UNLOCKED; activated
// once for a reward, it produces soft currency in cycles that the player collects by tapping
// or, automated with a card, that collect themselves.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/items/item.h"
#include "game/board/building.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Tolvar {

class MineAnimation;

class Mine : public Building {
public:
    engine::Ref<engine::GameObject> ObstacleUI;
    std::vector<std::string> MineOpenMeshes;  // opened looks by index (see GetMeshIndex)
    std::string MineDestroyedMesh;            // unlocked but idle
    std::string MineClosedMesh;               // locked
    engine::Ref<engine::SpriteRenderer> MineBaseMeshF;
    engine::Ref<engine::GameObject> Light;
    engine::Ref<engine::Transform> VisualTransform;
    engine::Vector3 ReverseScale{-1, 1, 1};
    engine::Vector3 ReverseOffset{1, 0, 0};
    engine::Ref<MineAnimation> MAnim;

    // Mines on this column and to its right are mirrored.
    static constexpr int FirstMirroredColumn = 4;

    [[nodiscard]] EType Type() const override { return EType::MINE; }
    void BeginPlay() override;
    void BNGen_EventOnBigNumGenerated(BigNumGenerator* Generator, std::shared_ptr<ZarnPlugin::BigNum> Num) override;

    void OnActivateClick();
    void OnCollectClick();
    void OnAutoCollectClick();
    void OnInfoClick();
    void OnAutomateSuccessful();
    void StartMining();

    [[nodiscard]] bool IsCommon() const;
    // The opened look of an activated mine: BuildingIndex - 1 for a common mine, + 5 otherwise.
    [[nodiscard]] int GetMeshIndex() const;
    // The look of the current state.
    void InitMeshes();

protected:
    void OnStateSwitched() override;

private:
    void OnMineUnlocked();
    void SetClosedLook();
    void SetIdleLook();
    void SetActivatedLook();
    // An index outside MineOpenMeshes is logged and the current look kept.
    void ShowOpenMesh(int Index);
    void ShowMesh(const std::string& Mesh);
    void MirrorOnTheRightHalf();
    [[nodiscard]] const std::vector<ZarnPlugin::Item>* GetUnlockReward() const;
};

}  // namespace Tolvar
