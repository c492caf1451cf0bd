// The shipped language files: both read, both hold the same ids, and every id the game asks for.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "framework/core/save_load_data.h"
#include "framework/locale/locale.h"
#include "framework/locale/locale_data.h"
#include "framework/time/timer_format.h"
#include "support/engine_fixture.h"

namespace {

using ZarnPlugin::LocaleData;
using ZarnPlugin::SaveLoadData;

// Every id the game looks up by name.
const char* const GameIds[] = {
    "SID_ADD", "SID_BOOST", "SID_CHESTS_NOTIF_D", "SID_CHESTS_NOTIF_T", "SID_CLAIM_ACTIVATE",
    "SID_COMMON_BOX", "SID_CONNECTING_TO_THE_SERVER", "SID_FETCHING_DATA", "SID_FREE_IN",
    "SID_FULL_UNITS", "SID_GONE_FOR", "SID_LEVEL", "SID_LVL", "SID_MAXED", "SID_MINE_DESC",
    "SID_NOTIF_8HOURS_D", "SID_NOTIF_8HOURS_T", "SID_NOTIF_DAY2_D", "SID_NOTIF_DAY2_T",
    "SID_NOTIF_DAY3_D", "SID_NOTIF_DAY3_T", "SID_NOTIF_DAY7_D", "SID_NOTIF_DAY7_T",
    "SID_NOTIF_FULL_SLOTS_D", "SID_NOTIF_FULL_SLOTS_T", "SID_NOTIF_MINING_D", "SID_NOTIF_MINING_T",
    "SID_OFFLINE_INCOME", "SID_OPENS_IN", "SID_OPEN_GATEWAY_INFO", "SID_OPEN_MINE_INFO",
    "SID_OPEN_NOW", "SID_SOFT", "SID_TIME_FORMAT", "SID_WATCH_ADS",
    // information toasts: "SID_" and the kind's name
    "SID_NO_ADS", "SID_ADSFREE", "SID_NO_INTERNET", "SID_COMING_SOON", "SID_ERROR", "SID_NO_LEVELS",
    "SID_NO_RES",
};

// Ids made from fixed names: resources and gifts, card rarities and kinds, the all-mining boost.
const char* const NamedIds[] = {
    "SID_HARD", "SID_ELIXIR", "SID_TIME", "SID_UNIT", "SID_BOMB", "SID_COMMON", "SID_UNCOMMON",
    "SID_RARE", "SID_LEGENDARY", "SID_Profit", "SID_SpeedUp", "SID_Profit_AllMining_Boost",
};

class LocaleFilesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ZarnPlugin::RegisterLocaleAssets();
    }

    static std::map<std::string, std::string> Read(const std::string& code) {
        const auto data = SaveLoadData::LoadObjectFromJSONRes<LocaleData>("Locale_" + code);
        std::map<std::string, std::string> texts;
        EXPECT_TRUE(data) << "Locale_" << code;
        if (!data) return texts;
        EXPECT_EQ(data->LanguageCode, code);
        for (const auto& entry : data->Data) {
            EXPECT_TRUE(entry.SID.rfind("SID_", 0) == 0) << entry.SID;
            EXPECT_FALSE(entry.LString.empty()) << entry.SID;
            EXPECT_TRUE(texts.emplace(entry.SID, entry.LString).second) << "twice: " << entry.SID;
        }
        return texts;
    }

    // The "{0}"-style holes of a text.
    static std::set<std::string> Placeholders(const std::string& text) {
        std::set<std::string> found;
        for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
            std::size_t end = open + 1;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            if (end > open + 1 && end < text.size() && text[end] == '}') found.insert(text.substr(open, end - open + 1));
        }
        return found;
    }
};

TEST_F(LocaleFilesTest, BothFilesHoldTheSameIdsAndEveryIdTheGameUses) {
    const auto en = Read("en");
    const auto ru = Read("ru");
    for (const auto& [id, text] : en) EXPECT_TRUE(ru.count(id)) << "only in English: " << id;
    for (const auto& [id, text] : ru) EXPECT_TRUE(en.count(id)) << "only in Russian: " << id;
    for (const char* id : GameIds) EXPECT_TRUE(en.count(id)) << id;
    for (const char* id : NamedIds) EXPECT_TRUE(en.count(id)) << id;
}

TEST_F(LocaleFilesTest, TranslationsKeepPlaceholdersAndTheBlankBeforeAFollowingNumber) {
    const auto en = Read("en");
    const auto ru = Read("ru");
    for (const auto& [id, text] : en) {
        const auto other = ru.find(id);
        if (other == ru.end()) continue;
        EXPECT_EQ(Placeholders(text), Placeholders(other->second)) << id;
        // Texts followed directly by a number or a time ("Level " + 3) carry their own blank.
        EXPECT_EQ(text.back() == ' ', other->second.back() == ' ') << id;
    }
    EXPECT_EQ(en.at("SID_LEVEL").back(), ' ');
    EXPECT_EQ(en.at("SID_GONE_FOR").back(), ' ');
    EXPECT_EQ(en.at("SID_OPENS_IN").back(), ' ');
    EXPECT_EQ(Placeholders(en.at("SID_MINE_DESC")), std::set<std::string>{"{0}"});
}

TEST_F(LocaleFilesTest, TheRussianFileStartsTheGameInRussian) {
    engine::PlayerPrefs::SetInt("Lang", 1);
    auto* go = engine::GameObject::Create("GameInstance");
    auto* locale = go->AddComponent<ZarnPlugin::Locale>();
    locale->Init();
    std::vector<bool> results;
    locale->OnInitDone.Add([&](bool ok) { results.push_back(ok); });
    Advance(0.2);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(locale->CurrentLanguage(), ZarnPlugin::Constants::Lang::ru);
    EXPECT_EQ(ZarnPlugin::Locale::GetText("SID_LEVEL"), "Уровень ");
    EXPECT_EQ(ZarnPlugin::TimerFormat::ShortTime(3660), "01ч 01м");
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
    ZarnPlugin::TimerFormat::SetTimePostfixes({"d", "h", "m", "s"});
}

}  // namespace
