/*
 * Checks the life of a singleton manager: creation on first use, rejection of a second instance,
 * destruction and scene changes. Two small managers stand in for the two kinds, one that goes with
 * its scene and one that outlives it. Each test begins with no instance; asking for one creates
 * and initialises it, and it counts as existing only once its initialisation is over.
 */
#include "framework/core/a_manager.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace Sample {

struct LevelManager : ZarnPlugin::AManager<LevelManager> {
    // Starts as true so that a false reading proves Init ran and found no registered instance.
    static inline bool existDuringInit = true;
    static inline int inits = 0;
    void Init() override {
        ++inits;
        existDuringInit = Exist();
    }
};

struct AppManager : ZarnPlugin::AManager<AppManager> {
    bool DontDOnLoad() const override { return true; }
};

}  // namespace Sample

namespace {

using Sample::AppManager;
using Sample::LevelManager;

class AManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counter is static and would otherwise carry over from the test before.
        LevelManager::inits = 0;
    }
};

TEST_F(AManagerTest, ICreatesANamedInstanceOnceAndInitRunsBeforeRegistration) {
    EXPECT_FALSE(LevelManager::Exist());
    bool existInHandler = true;
    auto token = LevelManager::EventInitComplete.Add([&] { existInHandler = LevelManager::Exist(); });
    LevelManager& first = LevelManager::I();
    // The event belongs to the class and outlives this test, while the handler refers to a local
    // variable, so it has to be taken off again.
    LevelManager::EventInitComplete.Remove(token);
    EXPECT_EQ(first.gameObject().name, "LevelManager");
    EXPECT_EQ(&LevelManager::I(), &first);
    EXPECT_TRUE(LevelManager::Exist());
    EXPECT_FALSE(LevelManager::existDuringInit);
    EXPECT_FALSE(existInHandler);
    EXPECT_EQ(LevelManager::inits, 1);
}

TEST_F(AManagerTest, ADuplicateDestroysItsOwnObjectWithTheLog) {
    LevelManager& first = LevelManager::I();
    auto* dupObject = engine::GameObject::Create("dup");
    // The returned pointer is dropped on purpose: the newcomer destroys its own object during this
    // call, and the first instance stays registered.
    dupObject->AddComponent<LevelManager>();
    EXPECT_TRUE(dupObject->IsDestroyed());
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Two singletons at a time!"), 1);
    EXPECT_EQ(log->Entries().back().context, "LevelManager");
    EXPECT_EQ(&LevelManager::I(), &first);
}

TEST_F(AManagerTest, DestroyedInstancesCountAsNoneAndDestroyAlwaysClears) {
    LevelManager& first = LevelManager::I();
    // The id is read before the destruction, as the reference must not be used afterwards. Ids are
    // compared because a new instance might reuse the old address.
    const auto firstId = first.GetInstanceID();
    engine::Destroy(&first.gameObject());
    EXPECT_FALSE(LevelManager::Exist());
    EXPECT_NE(LevelManager::I().GetInstanceID(), firstId);
    LevelManager::Destroy(true);
    EXPECT_FALSE(LevelManager::Exist());
    LevelManager::Destroy();  // nothing left: still fine
    EXPECT_FALSE(LevelManager::Exist());
}

TEST_F(AManagerTest, SceneLoadsKeepPersistentManagersAndReRegisterPerLevelOnes) {
    engine::SceneManager::RegisterScene("Level", [] {
        engine::GameObject::Create("App")->AddComponent<AppManager>();
        engine::GameObject::Create("Level")->AddComponent<LevelManager>();
    });
    engine::SceneManager::LoadSceneNow("Level");
    AppManager* app = &AppManager::I();
    const auto levelId = LevelManager::I().GetInstanceID();
    // The old level manager goes with its scene, so its successor registers without complaint. The
    // persistent one is still there when the scene adds another, which accounts for the single
    // error. Two level managers were initialised in all, one per load, so I() found them and
    // created none.
    engine::SceneManager::LoadSceneNow("Level");
    EXPECT_EQ(&AppManager::I(), app);  // the scene's copy destroyed itself
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Two singletons at a time!"), 1);
    EXPECT_TRUE(LevelManager::Exist());
    EXPECT_NE(LevelManager::I().GetInstanceID(), levelId);
    EXPECT_EQ(LevelManager::inits, 2);
}

}  // namespace
