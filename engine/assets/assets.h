#pragma once
// The asset catalogue: the game's addresses (exact strings) mapped to prefab builders, sprites,
// sounds and text resources. No address ever becomes a file path by concatenation.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Transform;

// A prefab is the authored asset: a builder that fills a fresh root object. Held by reference
// (a field of a component) or found by address.
class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;
    Prefab() = default;
    Prefab(std::string name, Builder builder)
        : name(std::move(name)), builder(std::make_shared<const Builder>(std::move(builder))) {}
    [[nodiscard]] const std::string& Name() const noexcept { return name; }
    explicit operator bool() const noexcept { return builder != nullptr; }
    void Build(GameObject& root) const { (*builder)(root); }

private:
    std::string name;
    std::shared_ptr<const Builder> builder;
};

struct Sprite {
    std::string id;  // the catalogue address; the renderer draws it from data/sprites.json
    Vector2 size{1, 1};
};

class Assets {
public:
    static void RegisterPrefab(const std::string& address, Prefab::Builder builder);
    static void RegisterSprite(const std::string& address, Vector2 size = {1, 1});
    static void RegisterSound(const std::string& id, const std::string& relativeFile);
    static void RegisterText(const std::string& address, const std::string& relativeFile);

    [[nodiscard]] static Prefab FindPrefab(const std::string& address);
    [[nodiscard]] static std::optional<Sprite> FindSprite(const std::string& address);
    [[nodiscard]] static std::optional<std::filesystem::path> SoundFile(const std::string& id);

    // Builds synchronously: Awake and (when active) OnEnable of the new tree run before it returns.
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Completes on a later frame, in request order, on the main thread; null on failure.
    static void InstantiateAsync(const std::string& address, Transform* parent,
                                 std::function<void(GameObject*)> onComplete);
    static void LoadSpriteAsync(const std::string& address, std::function<void(std::optional<Sprite>)> onComplete);
    // Destroys an object the loader made; a no-op (false) for any other object.
    static bool ReleaseInstance(GameObject* instance);

    // Text resources live under the data folder.
    [[nodiscard]] static std::optional<std::string> ReadText(const std::string& address);
    [[nodiscard]] static std::filesystem::path DataFolder();
    static void SetDataFolder(const std::filesystem::path& folder);
    // A path inside the data folder, or nothing when it would leave it.
    [[nodiscard]] static std::optional<std::filesystem::path> ResolveData(const std::string& relative);

    static void PumpCompletions();  // the application loop, at the start of a frame
    // Tests: loads due on the same frame complete in a shuffled order drawn from seed, as a
    // real loader's may; 0 restores request order.
    static void ShuffleCompletions(unsigned seed);
    [[nodiscard]] static int PendingCount();
    static void Reset();  // forget every registration and pending request
};

}  // namespace engine
