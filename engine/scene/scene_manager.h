#pragma once
// Scenes registered by name with a builder. Loading one destroys every object not marked to
// survive, builds the new scene and raises sceneLoaded. LoadScene waits for the end of the frame.

#include <functional>
#include <string>

#include "engine/event.h"

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void RegisterScene(const std::string& name, Builder builder);
    [[nodiscard]] static bool HasScene(const std::string& name);
    static void LoadScene(const std::string& name);     // at the end of this frame
    static void LoadSceneNow(const std::string& name);  // at once (start-up, tests)
    [[nodiscard]] static const std::string& ActiveSceneName();
    [[nodiscard]] static bool LoadPending();
    static Event<const std::string&> sceneLoaded;

    static void ProcessPendingLoad();  // the application loop's end of frame
    static void Reset();               // forget scenes and the pending load
};

}  // namespace engine
