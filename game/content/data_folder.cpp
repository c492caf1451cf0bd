/*
 * Checks the data folder in three steps, each built on the one before: the list of required names,
 * those that cannot be read, and a sentence for the player. Nothing is cached, so each call looks
 * at the disk again.
 */
#include "game/content/data_folder.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/assets.h"
#include "framework/core/constants.h"
#include "framework/locale/locale.h"
#include "game/content/config_bundle.h"

namespace Tolvar::Content {

std::vector<std::string> RequiredDataFiles() {
    std::vector<std::string> files{"sprites.json", "sounds.json"};
    for (const char* config : ConfigFiles::All) files.emplace_back(config);
    // Languages are walked by number, so the enum must run from 0 without gaps and keep NUM last.
    for (int i = 0; i < static_cast<int>(ZarnPlugin::Constants::Lang::NUM); ++i)
        files.push_back(ZarnPlugin::LocaleFile(static_cast<ZarnPlugin::Constants::Lang>(i)));
    return files;
}

std::vector<std::string> MissingDataFiles() {
    std::vector<std::string> missing;
    for (const std::string& file : RequiredDataFiles()) {
        const auto path = engine::Assets::ResolveData(file);
        std::error_code ec;
        // The order matters: an unresolved path stops the test before it is dereferenced, and the
        // error code keeps is_regular_file from throwing.
        const bool bReadable = path && std::filesystem::is_regular_file(*path, ec) && std::ifstream(*path).good();
        if (!bReadable) missing.push_back(file);
    }
    return missing;
}

std::string DescribeMissingData() {
    const std::vector<std::string> missing = MissingDataFiles();
    if (missing.empty()) return {};
    std::string line = "The data folder " + engine::Assets::DataFolder().string() + " lacks ";
    // The comma goes before each name but the first: two names give "a, b".
    for (std::size_t i = 0; i < missing.size(); ++i) line += (i ? ", " : "") + missing[i];
    return line + "; the game cannot start without them (set TOLVAR_DATA to the game's data folder).";
}

}  // namespace Tolvar::Content
