/*
 * Tests the asset loader: prefabs instantiated asynchronously, the release of what it made, and
 * texts read from a data folder. An instantiation request only queues; the object is built and its
 * callback called during a later frame, so the tests step Frame before they look at results.
 * Prefabs and texts must be registered under a key before they are asked for.
 */
#include "engine/assets/assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace {

class AssetsTest : public testsupport::EngineTest {};

TEST_F(AssetsTest, AsyncInstantiationCompletesLaterInRequestOrder) {
    engine::Assets::RegisterPrefab("A", [](engine::GameObject& root) { root.name = "made-a"; });
    engine::Assets::RegisterPrefab("B", [](engine::GameObject& root) { root.name = "made-b"; });
    std::vector<std::string> order;
    auto* parent = engine::GameObject::Create("parent");
    // B is requested first though registered second, which tells request order from registration
    // order.
    engine::Assets::InstantiateAsync("B", &parent->transform(), [&](engine::GameObject* go) { order.push_back(go->name); });
    engine::Assets::InstantiateAsync("A", nullptr, [&](engine::GameObject* go) { order.push_back(go->name); });
    // An unknown key still gets its callback, with null, so a caller waiting for it is not left
    // hanging.
    engine::Assets::InstantiateAsync("missing", nullptr, [&](engine::GameObject* go) {
        order.push_back(go ? "?" : "failed");
    });
    // Nothing is delivered inside the call itself, so code after a request runs before its
    // callback.
    EXPECT_TRUE(order.empty());
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"made-b", "made-a", "failed"}));
    EXPECT_EQ(parent->transform().childCount(), 1);
}

TEST_F(AssetsTest, ShuffledCompletionsStillCompleteEveryLoadOnItsFrame) {
    engine::Assets::RegisterPrefab("A", [](engine::GameObject&) {});
    // Shuffling changes only the order within the frame; all twelve loads must still arrive after
    // one Frame.
    engine::Assets::ShuffleCompletions(7);
    std::vector<int> order;
    for (int i = 0; i < 12; ++i)
        engine::Assets::InstantiateAsync("A", nullptr, [&order, i](engine::GameObject* go) {
            // Failed loads are left out, so the size of 12 below also proves that every load
            // succeeded.
            if (go) order.push_back(i);
        });
    Frame();
    ASSERT_EQ(order.size(), 12u);
    EXPECT_FALSE(std::is_sorted(order.begin(), order.end()));
    std::sort(order.begin(), order.end());
    // Twelve sorted entries drawn from 0 to 11 with no equal neighbours mean each callback ran
    // exactly once.
    EXPECT_EQ(std::adjacent_find(order.begin(), order.end()), order.end());

    // Zero turns shuffling off, and request order returns.
    engine::Assets::ShuffleCompletions(0);
    order.clear();
    for (int i = 0; i < 5; ++i)
        engine::Assets::InstantiateAsync("A", nullptr, [&order, i](engine::GameObject*) { order.push_back(i); });
    Frame();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(AssetsTest, ReleaseInstanceOnlyDestroysWhatTheLoaderMade) {
    engine::Assets::RegisterPrefab("A", [](engine::GameObject&) {});
    engine::GameObject* made = nullptr;
    engine::Assets::InstantiateAsync("A", nullptr, [&](engine::GameObject* go) { made = go; });
    Frame();
    auto* plain = engine::GameObject::Create("plain");
    EXPECT_FALSE(engine::Assets::ReleaseInstance(plain));
    EXPECT_TRUE(engine::Assets::ReleaseInstance(made));
    // Read before another frame passes: the object is marked destroyed but its memory is still
    // there.
    EXPECT_TRUE(made->IsDestroyed());
    EXPECT_FALSE(plain->IsDestroyed());
}

TEST_F(AssetsTest, LoaderMadeObjectsFreedByASceneLoadAreForgottenSafely) {
    // Nothing else holds a handle to them: the scene load frees them for good, and the next
    // frames (and the loader's bookkeeping) must not read what is gone.
    engine::Assets::RegisterPrefab("A", [](engine::GameObject&) {});
    engine::SceneManager::RegisterScene("Level", [] {});
    engine::SceneManager::LoadSceneNow("Level");
    // A null callback is allowed, and leaves the test without a pointer to the objects.
    for (int i = 0; i < 3; ++i) engine::Assets::InstantiateAsync("A", nullptr, nullptr);
    Frame();
    EXPECT_EQ(engine::World::ObjectCount(), 3u);
    engine::SceneManager::LoadSceneNow("Level");
    EXPECT_EQ(engine::World::ObjectCount(), 0u);
    Frame();
    Frame();

    engine::GameObject* made = nullptr;
    // The loader must still recognise new objects as its own after the old ones were freed.
    engine::Assets::InstantiateAsync("A", nullptr, [&](engine::GameObject* go) { made = go; });
    Frame();
    EXPECT_TRUE(engine::Assets::ReleaseInstance(made));
}

TEST_F(AssetsTest, TextResourcesStayInsideTheDataFolder) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("tolvar-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "locale");
    std::ofstream(dir / "locale" / "x.json") << "hello";
    // This file really exists, so the reads below are refused for its place and not for its
    // absence.
    std::ofstream(dir.parent_path() / "outside.txt") << "secret";
    engine::Assets::SetDataFolder(dir);
    engine::Assets::RegisterText("ok", "locale/x.json");
    engine::Assets::RegisterText("escape", "../outside.txt");
    // Starts inside the folder but climbs out: into locale, up to dir, then up to its parent.
    // Looking at the first part alone would miss it.
    engine::Assets::RegisterText("sneaky", "locale/../../outside.txt");
    engine::Assets::RegisterText("absolute", "/etc/passwd");
    EXPECT_EQ(engine::Assets::ReadText("ok"), "hello");
    EXPECT_EQ(engine::Assets::ReadText("escape"), std::nullopt);
    EXPECT_EQ(engine::Assets::ReadText("sneaky"), std::nullopt);
    EXPECT_EQ(engine::Assets::ReadText("absolute"), std::nullopt);
    EXPECT_EQ(engine::Assets::ReadText("unknown"), std::nullopt);
    std::filesystem::remove_all(dir);
    std::filesystem::remove(dir.parent_path() / "outside.txt");
}

}  // namespace
