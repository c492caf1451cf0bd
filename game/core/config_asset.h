#pragma once
// LoadConfigAsset<T>: one configuration asset from its JSON file under the data folder.
//
//     configs->Units = LoadConfigAsset<UnitsConfigSO>("config/units.json");
//
// Never null: a file that is missing or does not read leaves the asset at its documented
// defaults, with one error naming the file and the field. An asset with `void OnLoaded()` gets
// it afterwards either way, to build its look-up tables and repair what it must.

#include <memory>
#include <string>

#include "engine/assets/assets.h"
#include "framework/json/json.h"

namespace Tolvar {

void LogConfigAssetFailure(const std::string& relativeFile, const std::string& why);

template <class T>
concept HasOnLoaded = requires(T& asset) { asset.OnLoaded(); };

template <class T>
std::shared_ptr<T> LoadConfigAsset(const std::string& relativeFile) {
    auto asset = std::make_shared<T>();
    if (const auto path = engine::Assets::ResolveData(relativeFile)) {
        std::string error;
        if (!ZarnPlugin::LoadJsonFile(*path, *asset, &error)) LogConfigAssetFailure(relativeFile, error);
    } else {
        LogConfigAssetFailure(relativeFile, "not a file inside the data folder");
    }
    if constexpr (HasOnLoaded<T>) asset->OnLoaded();
    return asset;
}

}  // namespace Tolvar
