/*
 * Exercises LoadConfigAsset on files written to a temporary data folder. The function returns an
 * object in every case tested: with the values of the file when all of it reads, or with the
 * defaults plus one logged error when anything fails. OnLoaded runs in both cases, after the
 * fields have their final values. The tests write the file first and then load it by a path
 * relative to the data folder.
 */
#include "game/core/config_asset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/json/json_fields.h"
#include "game/core/general_config_so.h"
#include "game/core/obstacles_so.h"
#include "support/engine_fixture.h"

namespace Sample {

// Records when the hook ran. The two counters are left out of ZARN_FIELDS below, so only OnLoaded
// changes them.
struct HookedSO {
    int Value = 7;
    std::vector<std::string> Ids;
    int loadedCalls = 0;
    // Starts at -1 so that a hook that never ran differs from one that ran on an empty list, which
    // stores 0.
    int idsWhenLoaded = -1;
    void OnLoaded() {
        ++loadedCalls;
        idsWhenLoaded = static_cast<int>(Ids.size());
    }
};

ZARN_FIELDS(HookedSO, Value, Ids)

}  // namespace Sample

namespace {

namespace fs = std::filesystem;
using Tolvar::GeneralConfigSO;
using Tolvar::LoadConfigAsset;

class ConfigAssetTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The folder carries the test's name, so tests running side by side do not share files.
        folder = fs::path(::testing::TempDir()) /
                 ("tolvar_config_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, since a stale file could satisfy a
        // load that should fail.
        fs::remove_all(folder);
        fs::create_directories(folder / "config");
        engine::Assets::SetDataFolder(folder);
    }
    void TearDown() override {
        EngineTest::TearDown();
        fs::remove_all(folder);
    }

    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(folder / relative, std::ios::binary) << text;
    }

    fs::path folder;
};

TEST_F(ConfigAssetTest, MissingFieldsKeepTheDocumentedDefaults) {
    // One known field, one unknown name and one name in the wrong case. The unknown name is
    // skipped without an error.
    Write("config/general.json", R"({"RateUsLvl": 5, "ratEusLVL_typo_is_ignored": 1, "popups_minlevel": 4})");
    const auto general = LoadConfigAsset<GeneralConfigSO>("config/general.json");
    ASSERT_TRUE(general);
    EXPECT_EQ(general->RateUsLvl, 5);
    EXPECT_EQ(general->Popups_MinLevel, 4);  // names match without regard to case
    EXPECT_EQ(general->MaxOfflineSecondsProfit, 604800.0);
    EXPECT_EQ(general->BottomButton_UnlockLevel_Events, 99999);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);

    Write("config/obstacles.json", R"({"BaseProfit_SOFT": 12})");
    const auto obstacles = LoadConfigAsset<Tolvar::ObstaclesSO>("config/obstacles.json");
    EXPECT_EQ(obstacles->BaseProfit_SOFT, 12);
    EXPECT_EQ(obstacles->PelkaMagicCoef, 0.00015f);
    EXPECT_EQ(obstacles->MagicCoef, 2.f);
    EXPECT_EQ(obstacles->MaxBoxType, 3);
}

TEST_F(ConfigAssetTest, AFileThatFailsToReadLogsFileAndFieldOnceAndKeepsDefaults) {
    // The first field reads, the second does not: nothing of the file is kept.
    Write("config/bad.json", R"({"AdBoxCooldown": 5, "RateUsLvl": "two"})");
    const auto general = LoadConfigAsset<GeneralConfigSO>("config/bad.json");
    ASSERT_TRUE(general);
    // 5 was read before the failure, yet the default 0 is what comes back: a file counts as a
    // whole or not at all.
    EXPECT_EQ(general->AdBoxCooldown, 0);
    EXPECT_EQ(general->RateUsLvl, 2);
    // There is exactly one error, and the next two checks each find their text once, so file and
    // field stand in the same message.
    ASSERT_EQ(log->Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "config/bad.json"), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "RateUsLvl"), 1);

    log->Clear();
    // The text ends in the middle of the object, so it fails as JSON before any field can be
    // blamed.
    Write("config/broken.json", R"({"RateUsLvl": 5,)");
    EXPECT_EQ(LoadConfigAsset<GeneralConfigSO>("config/broken.json")->RateUsLvl, 2);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "config/broken.json"), 1);

    log->Clear();
    // 99999999999 is valid JSON but exceeds the int32 maximum of 2147483647. It has to be refused,
    // not cut to its low bits.
    Write("config/overflow.json", R"({"RateUsLvl": 99999999999})");
    EXPECT_EQ(LoadConfigAsset<GeneralConfigSO>("config/overflow.json")->RateUsLvl, 2);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "RateUsLvl"), 1);
}

TEST_F(ConfigAssetTest, MissingFilesAndPathsOutsideTheDataFolderGiveDefaults) {
    Write("outside.json", R"({"RateUsLvl": 9})");
    const char* refused[] = {"config/absent.json", "../outside.json", "config/../../outside.json",
                             "/etc/hostname", ""};
    for (const char* file : refused) {
        // Cleared for each path, because the check below wants exactly one error per load.
        log->Clear();
        const auto general = LoadConfigAsset<GeneralConfigSO>(file);
        // Even an absolute or empty path gives an object and never null.
        ASSERT_TRUE(general) << file;
        EXPECT_EQ(general->RateUsLvl, 2) << file;
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1) << file;
    }
}

TEST_F(ConfigAssetTest, TheLoadedHookRunsOnceAfterReadingAndAlsoOnDefaults) {
    Write("config/hooked.json", R"({"Value": 3, "Ids": ["a", "b"]})");
    const auto hooked = LoadConfigAsset<Sample::HookedSO>("config/hooked.json");
    EXPECT_EQ(hooked->Value, 3);
    EXPECT_EQ(hooked->loadedCalls, 1);
    // The hook saw both ids, so it ran after the fields were filled.
    EXPECT_EQ(hooked->idsWhenLoaded, 2);

    const auto fallback = LoadConfigAsset<Sample::HookedSO>("config/none.json");
    EXPECT_EQ(fallback->Value, 7);
    // A file that cannot be found still gets its hook call, with the default empty list.
    EXPECT_EQ(fallback->loadedCalls, 1);
    EXPECT_EQ(fallback->idsWhenLoaded, 0);
}

}  // namespace
