/*
 * Maps addresses to prefab builders, sprites, sounds and texts in one process-wide state reached
 * through S(). Register calls fill the tables and the Find functions look them up. The async loads
 * only queue a closure stamped with the current frame, and PumpCompletions runs it on a later one,
 * where it does its lookup and calls back. Objects built that way are remembered by their life
 * block, which is how ReleaseInstance tells them from others. File reads go through ResolveData,
 * which keeps relative paths inside the data folder.
 */
#include "engine/assets/assets.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <random>
#include <sstream>
#include <unordered_map>

#include "engine/core/world.h"
#include "engine/log.h"
#include "engine/time/time.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Request {
    // A request queued in frame 10 is left alone by a pump in frame 10 and runs at the first pump
    // from frame 11 on.
    long long frame;  // completes on a frame after this one
    std::function<void()> complete;
};

struct AssetState {
    std::unordered_map<std::string, Prefab> prefabs;
    std::unordered_map<std::string, Sprite> sprites;
    std::unordered_map<std::string, std::string> sounds;
    std::unordered_map<std::string, std::string> texts;
    std::deque<Request> pending;
    // Keyed by the life block, which the value keeps: a freed object's flag stays readable.
    std::unordered_map<const ObjectLife*, std::shared_ptr<const ObjectLife>> loaderMade;
    std::optional<fs::path> dataFolder;
    unsigned shuffleSeed = 0;
};

AssetState& S() {
    static AssetState state;
    return state;
}

// The environment variable wins when set and not empty; then comes the data folder beside the
// executable, and last the one under the working directory, used when the link cannot be read.
fs::path FindDataFolder() {
    if (const char* env = std::getenv("TOLVAR_DATA"); env && *env) return fs::path(env);
    char buf[4096];
    // readlink writes no terminating zero, so one byte is held back for the one added below.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        buf[n] = '\0';
        return fs::path(buf).parent_path() / "data";
    }
    return fs::current_path() / "data";
}

}  // namespace

// Registering an address again replaces its entry; Prefab copies handed out earlier keep sharing
// the old builder.
void Assets::RegisterPrefab(const std::string& address, Prefab::Builder builder) {
    S().prefabs[address] = Prefab(address, std::move(builder));
}
void Assets::RegisterSprite(const std::string& address, Vector2 size) { S().sprites[address] = Sprite{address, size}; }
void Assets::RegisterSound(const std::string& id, const std::string& relativeFile) { S().sounds[id] = relativeFile; }
void Assets::RegisterText(const std::string& address, const std::string& relativeFile) {
    S().texts[address] = relativeFile;
}

// An unknown address gives an empty Prefab, which tests false and which Instantiate refuses with
// an error.
Prefab Assets::FindPrefab(const std::string& address) {
    const auto it = S().prefabs.find(address);
    return it == S().prefabs.end() ? Prefab{} : it->second;
}

std::optional<Sprite> Assets::FindSprite(const std::string& address) {
    const auto it = S().sprites.find(address);
    if (it == S().sprites.end()) return std::nullopt;
    return it->second;
}

std::optional<fs::path> Assets::SoundFile(const std::string& id) {
    const auto it = S().sounds.find(id);
    if (it == S().sounds.end()) return std::nullopt;
    return ResolveData(it->second);
}

GameObject* Assets::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        Debug::LogError("The prefab you want to instantiate is null.");
        return nullptr;
    }
    GameObject* root = nullptr;
    {
        BuildScope scope;
        // The parent is given at creation, so the builder already runs on a root that sits under
        // it.
        root = GameObject::Create(prefab.Name(), parent ? &parent->gameObject() : nullptr);
        World::Guard("prefab builder", root, [&] { prefab.Build(*root); });
    }
    return root;
}

void Assets::InstantiateAsync(const std::string& address, Transform* parent,
                              std::function<void(GameObject*)> onComplete) {
    // An empty reference at completion could mean that no parent was asked for or that it has died
    // since; hadParent tells the two apart, so an orphan is not built at the top level by mistake.
    Ref<Transform> parentRef(parent);
    const bool hadParent = parent != nullptr;
    S().pending.push_back({Time::frameCount(), [address, parentRef, hadParent, onComplete = std::move(onComplete)] {
                               GameObject* made = nullptr;
                               // The lookup waits for completion, so a prefab registered after the
                               // request is still found.
                               const Prefab prefab = FindPrefab(address);
                               if (!prefab) {
                                   Debug::LogError("Unable to load asset: " + address);
                               } else if (hadParent && !parentRef) {
                                   Debug::LogWarning("Parent was destroyed before " + address + " finished loading");
                               } else {
                                   made = Instantiate(prefab, parentRef.Get());
                                   if (made) S().loaderMade.emplace(made->Life().get(), made->Life());
                               }
                               // The callback runs on failure too, with null, so a waiting caller
                               // hears back either way.
                               if (onComplete) onComplete(made);
                           }});
}

void Assets::LoadSpriteAsync(const std::string& address, std::function<void(std::optional<Sprite>)> onComplete) {
    S().pending.push_back({Time::frameCount(), [address, onComplete = std::move(onComplete)] {
                               auto sprite = FindSprite(address);
                               if (!sprite) Debug::LogError("Unable to load sprite: " + address);
                               if (onComplete) onComplete(sprite);
                           }});
}

// The entry goes before the object is destroyed, so a second release of the same instance finds
// nothing and returns false. Objects made by a direct Instantiate were never entered.
bool Assets::ReleaseInstance(GameObject* instance) {
    if (!instance) return false;
    auto& made = S().loaderMade;
    const auto it = made.find(instance->Life().get());
    if (it == made.end()) return false;
    made.erase(it);
    Destroy(instance);
    return true;
}

void Assets::PumpCompletions() {
    auto& pending = S().pending;
    const long long now = Time::frameCount();
    // Only requests of earlier frames; a completion may queue more for a later one.
    std::size_t ready = 0;
    while (ready < pending.size() && pending[ready].frame < now) ++ready;
    // Stamps never decrease along the queue, so the ready requests form a prefix: with stamps 4,
    // 4, 5 and now at 5, ready is 2. They are moved out and erased before any of them runs,
    // because a completion may push to pending and that would invalidate iterators into it.
    if (ready > 0) {
        std::deque<Request> batch(std::make_move_iterator(pending.begin()),
                                  std::make_move_iterator(pending.begin() + static_cast<std::ptrdiff_t>(ready)));
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(ready));
        if (S().shuffleSeed != 0) {
            // The seed moves on with each shuffled batch, so successive batches get different
            // orders while a whole run stays repeatable from its first seed.
            std::mt19937 order(S().shuffleSeed++);
            std::shuffle(batch.begin(), batch.end(), order);
        }
        for (auto& r : batch) World::Guard("asset completion", nullptr, r.complete);
    }
    // Forget instances whose objects are gone; nothing can have gone while the tree stood.
    static std::uint64_t sweptIn = 0;
    // The sweep walks the whole table, so it is skipped while the structure version is the one
    // last swept.
    if (sweptIn == World::StructureVersion()) return;
    sweptIn = World::StructureVersion();
    std::erase_if(S().loaderMade, [](const auto& entry) { return entry.second->freed; });
}

int Assets::PendingCount() { return static_cast<int>(S().pending.size()); }

void Assets::ShuffleCompletions(unsigned seed) { S().shuffleSeed = seed; }

fs::path Assets::DataFolder() {
    // The search runs once and its answer is kept until SetDataFolder replaces it or Reset drops
    // it.
    if (!S().dataFolder) S().dataFolder = FindDataFolder();
    return *S().dataFolder;
}

void Assets::SetDataFolder(const fs::path& folder) { S().dataFolder = folder; }

std::optional<fs::path> Assets::ResolveData(const std::string& relative) {
    const fs::path rel(relative);
    // Joining an absolute path to the base would discard the base, so it is turned away first.
    if (relative.empty() || rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    // The weak form resolves the links that exist and tolerates a missing tail, so a path to a
    // file not yet there still resolves.
    const fs::path base = fs::weakly_canonical(DataFolder(), ec);
    if (ec) return std::nullopt;
    const fs::path full = fs::weakly_canonical(base / rel, ec);
    if (ec) return std::nullopt;
    // Symlinks inside data/ must not lead out of it either.
    const auto [b, f] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    // The comparison goes by path component, not by character: with base /a/data, the path
    // /a/data2/x differs at data2 and is refused, though its text starts with the base's.
    if (b != base.end()) return std::nullopt;
    return full;
}

std::optional<std::string> Assets::ReadText(const std::string& address) {
    const auto it = S().texts.find(address);
    if (it == S().texts.end()) return std::nullopt;
    const auto path = ResolveData(it->second);
    if (!path) {
        Debug::LogError("Refused text resource outside the data folder: " + address);
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file gives an empty string, distinct from the nothing returned for a file that will
    // not open.
    out << in.rdbuf();
    return out.str();
}

void Assets::Reset() {
    auto& s = S();
    s.prefabs.clear();
    s.sprites.clear();
    s.sounds.clear();
    s.texts.clear();
    s.pending.clear();
    s.shuffleSeed = 0;
    s.loaderMade.clear();
    s.dataFolder.reset();
}

}  // namespace engine
