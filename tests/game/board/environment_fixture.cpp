/*
 * Builds the board environment under a game-mode object and runs frames until a level has loaded,
 * recording what the loaded event carried in the fixture's fields for tests to read.
 */
#include "game/board/environment_fixture.h"

#include "engine/core/world.h"
#include "game/content/board_object_prefabs.h"
#include "game/content/camera_rig.h"
#include "game/content/environment_prefabs.h"

namespace envtest {

Tolvar::Environment* EnvironmentTest::MakeEnvironment() {
    Tolvar::Content::RegisterBoardObjectPrefabs();
    Tolvar::Content::RegisterEnvironmentPrefabs();
    // Kept in the fixture so that tests can add controllers to it and look up objects below it.
    gameMode = engine::GameObject::Create("GameMode");
    // As the scene builder does: the tree first, then every Awake.
    engine::BuildScope scope;
    Tolvar::Content::BuildCameraRig(*gameMode);
    return Tolvar::Content::BuildBoardEnvironment(*gameMode);
}

bool EnvironmentTest::LoadAndWait(Tolvar::Environment* env, int levelIndex,
                                  std::shared_ptr<Tolvar::FLevelEnvironmentSave> save, int maxFrames) {
    // Reset and subscribed before Load, so an event raised inside Load itself would count too. The
    // handler stays on the environment, so call this once per environment: a second call would
    // count each event twice and return false.
    loadedEvents = 0;
    env->EventOnEnvLoaded.Add([this](Tolvar::Environment*, const std::vector<Tolvar::FUnitOnObstacle>* pairs) {
        ++loadedEvents;
        loadedPairs = pairs;
        bPairsGiven = pairs != nullptr;
    });
    env->Load(levelIndex, std::move(save));
    for (int i = 0; i < maxFrames && loadedEvents == 0; ++i) Frame();
    return loadedEvents == 1;
}

}  // namespace envtest
