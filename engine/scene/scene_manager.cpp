/*
 * Changes scenes in two steps: a request made during a frame only stores a name, and the
 * end-of-frame call takes it and loads. A load destroys the old scene, sets the active name,
 * informs the clock, runs the builder inside a build scope and then raises the event, so listeners
 * find the new name already active.
 */
#include "engine/scene/scene_manager.h"

#include <map>
#include <optional>

#include "engine/core/world.h"
#include "engine/log.h"
#include "engine/time/time.h"

namespace engine {

Event<const std::string&> SceneManager::sceneLoaded;

namespace {
struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::optional<std::string> pending;
    std::string active;
};
SceneState& S() {
    static SceneState state;
    return state;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return S().builders.contains(name); }

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded: it is not registered");
        return;
    }
    // A later request replaces an earlier one: after A then B, only B loads. An unregistered name
    // returns above and leaves the earlier request standing.
    S().pending = name;
}

bool SceneManager::LoadPending() { return S().pending.has_value(); }

void SceneManager::LoadSceneNow(const std::string& name) {
    const auto it = S().builders.find(name);
    if (it == S().builders.end()) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded: it is not registered");
        return;
    }
    const Builder builder = it->second;  // a builder may register scenes itself
    World::DestroyScene();
    S().active = name;
    Time::OnSceneLoaded();
    {
        BuildScope scope;
        World::Guard("scene builder", nullptr, builder);
    }
    sceneLoaded.Raise(name);
}

const std::string& SceneManager::ActiveSceneName() { return S().active; }

void SceneManager::ProcessPendingLoad() {
    if (!S().pending) return;
    // Copied and cleared before loading, so a LoadScene call from the builder or a listener
    // survives as the next pending load.
    const std::string name = *S().pending;
    S().pending.reset();
    LoadSceneNow(name);
}

void SceneManager::Reset() {
    S().builders.clear();
    S().pending.reset();
    S().active.clear();
    sceneLoaded.Clear();
}

}  // namespace engine
