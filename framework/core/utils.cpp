#include "framework/core/utils.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/log.h"

extern char** environ;

namespace ZarnPlugin {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// Only web links, with a host, and nothing a program could read as a second argument or an option.
bool IsWebLink(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
    else return false;
    const auto hostEnd = rest.find_first_of("/?#");
    if ((hostEnd == std::string_view::npos ? rest : rest.substr(0, hostEnd)).empty()) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

// Children already finished are collected on the next launch; the opener exits quickly.
std::vector<pid_t>& Launched() {
    static std::vector<pid_t> pids;
    return pids;
}

bool SpawnWithoutShell(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::erase_if(Launched(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    Launched().push_back(pid);
    return true;
}

Utils::Spawner& CurrentSpawner() {
    static Utils::Spawner spawner = SpawnWithoutShell;
    return spawner;
}

}  // namespace

bool Utils::OpenURL(const std::string& url, const std::string& /*pageTitle*/) {
    if (!IsWebLink(url)) {
        engine::Debug::LogError("Only http and https links can be opened!");
        return false;
    }
    if (!CurrentSpawner()({"xdg-open", url})) {
        engine::Debug::LogError("Unable to start xdg-open!");
        return false;
    }
    return true;
}

Utils::Spawner Utils::SetSpawner(Spawner spawner) {
    Spawner previous = std::move(CurrentSpawner());
    CurrentSpawner() = spawner ? std::move(spawner) : Spawner(SpawnWithoutShell);
    return previous;
}

engine::Routine Utils::LoadConfigPrefab(engine::Ref<engine::Transform> Parent) {
    struct Load {
        bool done = false;
        engine::Ref<engine::GameObject> made;
    };
    auto load = std::make_shared<Load>();
    engine::Assets::InstantiateAsync(ConfigPrefabAddress, nullptr, [load](engine::GameObject* made) {
        load->made = made;
        load->done = true;
    });
    while (!load->done) co_await engine::NextFrame{};
    if (!load->made) {
        engine::Debug::LogError("Unable to load Confgis!");
        co_return;
    }
    load->made->transform().SetParent(Parent.Get());
}

float Utils::Remap(float Value, float AOld, float BOld, float ANew, float BNew) {
    if (BOld == AOld) return ANew;  // no old range to measure against
    return ANew + (Value - AOld) / (BOld - AOld) * (BNew - ANew);
}

float Utils::Remap(float Value, engine::Vector2 From, engine::Vector2 To, bool bClamped) {
    float result = Remap(Value, From.x, From.y, To.x, To.y);
    if (bClamped) {
        if (result < To.x) result = To.x;
        else if (result > To.y) result = To.y;
    }
    return result;
}

}  // namespace ZarnPlugin
