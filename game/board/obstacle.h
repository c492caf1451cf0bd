#pragma once
// Obstacle: a board object blocking cells until the units on it have cleared it. Its timed
// process times the clearing; the units' clearing factors add up to its speed. On a locked
// building it shares the building's process (see NonUnit).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/board/non_unit.h"
#include "game/board/obstacle_type.h"

namespace Tolvar {

class GameState;
class IObstacleWidget;
class IObstacleWorker;

class Obstacle : public NonUnit {
public:
    using EType = EObstacleType;

    EType ObstacleType = EType::SOFT;
    std::string SpawnOnDestroy;  // pool tag of the reward; empty spawns nothing
    std::vector<engine::Ref<IObstacleWorker>> UnitsHere;  // arrival order
    int Lvl = 2;
    engine::Ref<IObstacleWidget> UI;  // set by the widget
    // Clearing progress restored from the saved map, spent at the first start.
    float SavedProgressPercent = 0;
    // The level's game state, whose coefficients speed clearing up; handed over by the
    // obstacle controller. Without one the configuration's plain clearing time applies.
    std::weak_ptr<const GameState> GState;

    [[nodiscard]] GridObject::EType MyType() const override { return GridObject::EType::OBSTACLE; }
    void BeginPlay() override;

    void OnNewUnit(IObstacleWorker* NewUnit, float ElapsedTimeInSeconds);
    void OnUnitRemove(IObstacleWorker* RemoveMe);
    void OnUnitUpdate(IObstacleWorker* U);
    // Seconds of work from a bomb.
    void Explode(int Seconds);
    // Real seconds at the current speed; only a running clearing moves.
    void SkipTime(float Seconds);
    void UpdateClearingMFCoef();
    // The saved fraction as real seconds at the current speed; the fraction is used up.
    float UseElapsedTimeOnce();

    // What the saved map stores: the larger of the running progress and a restored fraction
    // that has not been used yet.
    [[nodiscard]] float GetProgressForSave() const;
    // The building this obstacle covers (another process owner on its object), or null.
    [[nodiscard]] NonUnit* GetCoveredBuilding() const;

protected:
    void OnMyCoefUpdate(const std::string& uid, float NewValue) override;

private:
    void SetClearingTime();
    // Starts an idle clearing or resumes a paused one with the given seconds.
    void StartOrResume(float ElapsedTimeInSeconds);
    [[nodiscard]] bool Tracks(const IObstacleWorker* U) const;
};

}  // namespace Tolvar
