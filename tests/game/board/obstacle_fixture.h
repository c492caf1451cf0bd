#pragma once
// Obstacles on a manual clock, with workers standing in for units: a worker's clearing factor
// is 4 to the power (level - 1), as with the default unit configuration.

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/board/big_num_generator.h"
#include "game/board/grid_object.h"
#include "game/board/obstacle.h"
#include "game/board/obstacle_worker.h"
#include "support/engine_fixture.h"

namespace obstacletest {

struct Worker : Tolvar::IObstacleWorker {
    int Lvl = 1;
    engine::Ref<Tolvar::Obstacle> ImWorkingOnIt;

    [[nodiscard]] float GetObstacleClearMF() const override { return std::pow(4.f, static_cast<float>(Lvl - 1)); }
    void ToggleWork(Tolvar::Obstacle* O, bool bWork) override { ImWorkingOnIt = bWork ? O : nullptr; }
    [[nodiscard]] Tolvar::Obstacle* WorkingOnIt() const override { return ImWorkingOnIt.Get(); }
};

class ObstacleTest : public testsupport::EngineTest {
protected:
    // A level-Lvl obstacle standing at cell (x, y), begun.
    Tolvar::Obstacle* MakeObstacle(int Lvl, engine::Vector2Int cell = {0, 0}, const std::string& name = "Rock") {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<Tolvar::BigNumGenerator>();
        go->AddComponent<Tolvar::GridObject>()->SetPos({static_cast<float>(cell.x), static_cast<float>(cell.y), 0}, cell);
        auto* obstacle = go->AddComponent<Tolvar::Obstacle>();
        obstacle->Lvl = Lvl;
        return obstacle;
    }
    Worker* MakeWorker(int Lvl = 1, const std::string& name = "Unit") {
        auto* worker = engine::GameObject::Create(name)->AddComponent<Worker>();
        worker->Lvl = Lvl;
        return worker;
    }
    static Tolvar::BigNumGenerator& Gen(const Tolvar::Obstacle* O) { return *O->BNGen.Get(); }
    double Now() const { return clock->RealTimeSeconds(); }
    void AdvanceTo(double t) { Advance(t - Now()); }
};

}  // namespace obstacletest
