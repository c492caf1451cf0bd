/*
 * Tests the sound catalogue, a JSON object that maps sound ids to files below the data folder. The
 * real catalogue is checked both ways, from entries to files and from files back to entries; a
 * second one, made by hand, counts the errors of broken entries. RegisterCatalogue reads
 * sounds.json from the current data folder, so SetDataFolder has to come before it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/assets.h"
#include "support/audio_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioSystem;
using engine::LogLevel;

class SoundCatalogueTest : public testsupport::AudioTest {};

// Parsing throws on a missing or malformed file, which fails the calling test.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

TEST_F(SoundCatalogueTest, EverySoundOfTheDataCatalogueLoadsFromInsideTheDataFolder) {
    // Resolved to its real path, so that links cannot upset the path comparisons below.
    const fs::path data = fs::canonical(engine::Assets::DataFolder());
    const auto catalogue = ReadJson(data / "sounds.json");
    ASSERT_TRUE(catalogue.is_object());
    // An equal count means that no entry was skipped.
    ASSERT_EQ(AudioSystem::RegisterCatalogue(), static_cast<int>(catalogue.size()));

    std::set<fs::path> catalogued;
    std::uintmax_t bytes = 0;
    for (const auto& [id, relative] : catalogue.items()) {
        const auto file = engine::Assets::SoundFile(id);
        ASSERT_TRUE(file) << id;
        EXPECT_TRUE(fs::is_regular_file(*file)) << id;
        // The first part of the relative path must be the sounds folder; a file outside data would
        // start with "..".
        EXPECT_EQ(fs::relative(*file, data).begin()->string(), "sounds") << id;
        catalogued.insert(fs::canonical(*file));
        bytes += fs::file_size(*file);

        const auto clip = AudioSystem::LoadClip(id);
        EXPECT_TRUE(clip.loaded) << id;
        EXPECT_EQ(clip.id, id);
        // The music has a fixed length of about 8 seconds, while effects must last between 0.02
        // and 2 seconds.
        if (id == "BG_Music") {
            EXPECT_NEAR(clip.length, 8.f, 0.05f);
        } else {
            EXPECT_TRUE(clip.length > 0.02f && clip.length < 2.f) << id << " lasts " << clip.length;
        }
    }
    // A budget of 1.5 million bytes for the whole set. A file listed under two ids counts twice.
    EXPECT_LT(bytes, 1'500'000u);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
    EXPECT_EQ(Record().loads.size(), catalogue.size());

    // The other direction: a file in the folder that no entry names fails here.
    for (const auto& entry : fs::directory_iterator(data / "sounds"))
        EXPECT_TRUE(catalogued.contains(fs::canonical(entry.path()))) << entry.path() << " is not in the catalogue";
    // The sounds the game asks for by name.
    for (const char* id : {"S_MiningLoop", "S_CollectSound", "S_UpgradeClick", "BG_Music"})
        EXPECT_TRUE(catalogue.contains(id)) << id;
}

TEST_F(SoundCatalogueTest, BrokenEntriesAreReportedAndSkipped) {
    const fs::path dir = fs::temp_directory_path() / ("tolvar-sounds-" + std::to_string(::getpid()));
    fs::create_directories(dir / "sounds");
    // A real sound, so that one entry is good and the errors belong to the others.
    fs::copy_file(fs::path(TOLVAR_SOURCE_DIR) / "data/sounds/click.wav", dir / "sounds/click.wav",
                  fs::copy_options::overwrite_existing);
    std::ofstream(dir.parent_path() / "outside.wav") << "RIFF";
    std::ofstream(dir / "sounds.json") << R"({
        "S_Click": "sounds/click.wav",
        "S_Number": 7,
        "S_Gone": "sounds/gone.wav",
        "S_Escape": "../outside.wav",
        "S_Absolute": "/etc/passwd",
        "": "sounds/click.wav"
    })";
    engine::Assets::SetDataFolder(dir);
    EXPECT_EQ(AudioSystem::RegisterCatalogue(), 1);
    // Of six entries only S_Click registers; the other five are reported, and do not stop it.
    EXPECT_EQ(log->Count(LogLevel::Error), 5);
    EXPECT_TRUE(engine::Assets::SoundFile("S_Click"));
    EXPECT_FALSE(engine::Assets::SoundFile("S_Escape"));

    // A refused id still yields a clip, marked as not loaded and of length 0.
    const auto missing = AudioSystem::LoadClip("S_Gone");
    EXPECT_FALSE(missing.loaded);
    EXPECT_EQ(missing.length, 0.f);

    log->Clear();
    std::ofstream(dir / "sounds.json", std::ios::trunc) << "{ not json";
    EXPECT_EQ(AudioSystem::RegisterCatalogue(), 0);
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
    fs::remove(dir / "sounds.json");
    EXPECT_EQ(AudioSystem::RegisterCatalogue(), 0);
    // The log was not cleared since the malformed file, so the missing one makes it two.
    EXPECT_EQ(log->Count(LogLevel::Error), 2);

    fs::remove_all(dir);
    fs::remove(dir.parent_path() / "outside.wav");
}

TEST_F(SoundCatalogueTest, MadeUpClipsPlayOnTheSilentBackEndWithoutComplaint) {
    // Tests of the game's sound tables build clips by hand; the catalogue need not know them.
    auto* source = MakeSource();
    source->PlayOneShot(engine::AudioClip{"S_Hit_1", 0.3f, true});
    ASSERT_EQ(Record().oneShots.size(), 1u);
    EXPECT_EQ(Record().oneShots[0].id, "S_Hit_1");
    // The clip is already marked as loaded, so playing it asks the back end for no load.
    EXPECT_TRUE(Record().loads.empty());
    EXPECT_EQ(log->Entries().size(), 0u);
}

}  // namespace
