// The sounds as authored: every id the game plays has a clip in "Main", every clip is in the
// catalogue, and the files are short, soft and never clip.
#include "game/content/scene_sounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "framework/audio/audio.h"
#include "game/content/pickup_prefabs.h"
#include "game/core/constants.h"
#include "support/engine_fixture.h"

namespace {

namespace Content = Tolvar::Content;

nlohmann::json SoundCatalogue() {
    std::ifstream in(std::string(TOLVAR_SOURCE_DIR) + "/data/sounds.json");
    return nlohmann::json::parse(in);
}

// The loudest sample of a 16-bit PCM WAV as a fraction of full scale; -1 when it is not one.
double PeakOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        return v;
    };
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = u32(at + 4);
        if (std::string(&bytes[at], 4) == "data") {
            int peak = 0;
            for (std::size_t i = at + 8; i + 1 < bytes.size() && i < at + 8 + size; i += 2) {
                const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                              static_cast<unsigned char>(bytes[i + 1]) << 8);
                peak = std::max(peak, std::abs(static_cast<int>(sample)));
            }
            return peak / 32768.0;
        }
        at += 8 + size + (size & 1u);
    }
    return -1;
}

TEST(SceneSounds, EveryIdTheGamePlaysHasAClipInMain) {
    std::set<std::string> ids;
    for (const std::string& clip : Content::MainSceneClipIds()) {
        const auto id = ZarnPlugin::Audio::SoundIdOfClip(clip);
        ASSERT_TRUE(id) << clip;
        ids.insert(*id);
    }
    const std::string played[] = {
        Content::CoinPickupSound, Content::ItemPickupSound, Content::GiftPickupSound, "Spawn", "MiningLoop",
        Tolvar::Constants::Sounds::UpClick, "CollectSound", Content::ButtonClickSound, Content::MergeSound,
    };
    for (const std::string& id : played) EXPECT_TRUE(ids.contains(id)) << id;

    const nlohmann::json catalogue = SoundCatalogue();
    for (const std::string& clip : Content::MainSceneClipIds()) EXPECT_TRUE(catalogue.contains(clip)) << clip;
    EXPECT_TRUE(catalogue.contains(Content::MainMusic));
}

TEST(SceneSounds, TheFilesAreSoftAndNeverClip) {
    const nlohmann::json catalogue = SoundCatalogue();
    for (const auto& [id, file] : catalogue.items()) {
        const double peak = PeakOf(std::string(TOLVAR_SOURCE_DIR) + "/data/" + file.get<std::string>());
        EXPECT_GT(peak, 0.05) << id << " is silent";
        EXPECT_LT(peak, 0.6) << id << " is loud";  // about -4.5 dB of full scale at most
    }
}

}  // namespace
