#include "framework/core/utils.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/log.h"
#include "engine/services/external_link.h"

namespace ZarnPlugin {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// An https link as the engine takes it, or the same with http.
bool IsWebLink(std::string_view url) {
    if (engine::services::IsHttpsLink(url)) return true;
    constexpr std::string_view http = "http://";
    return StartsWithNoCase(url, http) && engine::services::IsHttpsLink("https://" + std::string(url.substr(http.size())));
}

}  // namespace

bool Utils::OpenURL(const std::string& url, const std::string& /*pageTitle*/) {
    if (!IsWebLink(url)) {
        engine::Debug::LogError("Only http and https links can be opened!");
        return false;
    }
    if (!engine::services::CurrentProgramSpawner()({"xdg-open", url})) {
        engine::Debug::LogError("Unable to start xdg-open!");
        return false;
    }
    return true;
}

Utils::Spawner Utils::SetSpawner(Spawner spawner) { return engine::services::SetProgramSpawner(std::move(spawner)); }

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
