#include "framework/locale/locale.h"

#include <gtest/gtest.h>

#include "engine/prefs/player_prefs.h"
#include "framework/persistence/persistence.h"
#include "framework/locale/locale_fixture.h"

namespace locale_test {
namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using ZarnPlugin::Locale;
using ZarnPlugin::TimerFormat;
using Lang = ZarnPlugin::Constants::Lang;

const std::string English = LocaleFile("en", {{"SID_HELLO", "Hello"}, {"SID_TIME_FORMAT", "d,h,m,s"}});
const std::string Russian = LocaleFile("ru", {{"SID_HELLO", "Привет"}, {"SID_TIME_FORMAT", "д,ч,м,с"}});

constexpr const char* MissingRu = "[ERROR] Can't load Language Data with Lang = ru";
constexpr const char* MissingEn = "[ERROR] Can't load Language Data with Lang = en";
constexpr const char* Fallback = "Can't load locale ru. Try to load English";
constexpr const char* Missing7 = "[ERROR] Can't load Language Data with Lang = 7";
constexpr const char* Fallback7 = "Can't load locale 7. Try to load English";

TEST_F(LocaleTest, StartUpPicksTheLanguageFromTheSavedChoiceOrTheSystem) {
    struct Case {
        const char* what;
        std::optional<int> savedLang;
        const char *lcAll, *lcMessages, *lang;
        const char *enFile, *ruFile;  // null: no file
        int langAfter;
        Lang current;
        bool loaded;
        const char* hello;
        std::vector<const char*> errors;
    };
    const std::string badJson = "{\"LanguageCode\":\"ru\",\"Data\":[";
    const std::string unknownCode = LocaleFile("de", {{"SID_HELLO", "Hallo"}});
    const std::string noCode = LocaleFile("", {{"SID_HELLO", "???"}});
    const std::string wrongShape = "{\"LanguageCode\":\"ru\",\"Data\":{\"SID\":1}}";
    const Case cases[] = {
        {"Russian system, first start", {}, nullptr, nullptr, "ru_RU.UTF-8", English.c_str(), Russian.c_str(), 1, Lang::ru, true, "Привет", {}},
        {"bare ru", {}, nullptr, nullptr, "ru", English.c_str(), Russian.c_str(), 1, Lang::ru, true, "Привет", {}},
        {"English system", {}, nullptr, nullptr, "en_GB.UTF-8", English.c_str(), Russian.c_str(), 0, Lang::en, true, "Hello", {}},
        {"C locale", {}, nullptr, nullptr, "C", English.c_str(), Russian.c_str(), 0, Lang::en, true, "Hello", {}},
        {"no system language", {}, nullptr, nullptr, nullptr, English.c_str(), Russian.c_str(), 0, Lang::en, true, "Hello", {}},
        {"LC_MESSAGES before LANG", {}, nullptr, "ru_RU.UTF-8", "en_US.UTF-8", English.c_str(), Russian.c_str(), 1, Lang::ru, true, "Привет", {}},
        {"LC_ALL before both", {}, "en_US.UTF-8", "ru_RU", "ru_RU", English.c_str(), Russian.c_str(), 0, Lang::en, true, "Hello", {}},
        {"an empty LC_ALL is unset", {}, "", nullptr, "ru_UA.UTF-8", English.c_str(), Russian.c_str(), 1, Lang::ru, true, "Привет", {}},
        {"saved en beats a Russian system", 0, nullptr, nullptr, "ru_RU.UTF-8", English.c_str(), Russian.c_str(), 0, Lang::en, true, "Hello", {}},
        {"saved ru beats an English system", 1, nullptr, nullptr, "en_US.UTF-8", English.c_str(), Russian.c_str(), 1, Lang::ru, true, "Привет", {}},
        // A value no language has is tried like any other and falls back; the choice stays.
        {"saved value out of range", 7, nullptr, nullptr, "ru_RU.UTF-8", English.c_str(), Russian.c_str(), 7, Lang::en, true, "Hello", {Missing7, Fallback7}},
        {"saved value below range", -1, nullptr, nullptr, "ru_RU.UTF-8", English.c_str(), Russian.c_str(), -1, Lang::en, true, "Hello",
         {"[ERROR] Can't load Language Data with Lang = -1", "Can't load locale -1. Try to load English"}},
        {"saved count of languages", 2, nullptr, nullptr, nullptr, English.c_str(), Russian.c_str(), 2, Lang::en, true, "Hello",
         {"[ERROR] Can't load Language Data with Lang = NUM", "Can't load locale NUM. Try to load English"}},
        {"no Russian file", 1, nullptr, nullptr, nullptr, English.c_str(), nullptr, 1, Lang::en, true, "Hello", {MissingRu, Fallback}},
        {"empty Russian file", 1, nullptr, nullptr, nullptr, English.c_str(), "", 1, Lang::en, true, "Hello", {MissingRu, Fallback}},
        {"malformed Russian file", 1, nullptr, nullptr, nullptr, English.c_str(), badJson.c_str(), 1, Lang::en, true, "Hello", {MissingRu, Fallback}},
        {"Russian file of the wrong shape", 1, nullptr, nullptr, nullptr, English.c_str(), wrongShape.c_str(), 1, Lang::en, true, "Hello", {MissingRu, Fallback}},
        {"Russian file naming no language", 1, nullptr, nullptr, nullptr, English.c_str(), unknownCode.c_str(), 1, Lang::en, true, "Hello", {MissingRu, Fallback}},
        {"Russian file without a code", 1, nullptr, nullptr, nullptr, English.c_str(), noCode.c_str(), 1, Lang::en, true, "Hello", {MissingRu, Fallback}},
        {"no files at all", 1, nullptr, nullptr, nullptr, nullptr, nullptr, 1, Lang::ru, false, "SID_HELLO", {MissingRu, Fallback, MissingEn}},
        {"malformed English file", 0, nullptr, nullptr, nullptr, badJson.c_str(), Russian.c_str(), 0, Lang::en, false, "SID_HELLO", {MissingEn}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        systemLanguage.Set(c.lcAll, c.lcMessages, c.lang);
        if (c.savedLang) PlayerPrefs::SetInt("Lang", *c.savedLang);
        if (c.enFile) Write("en", c.enFile);
        if (c.ruFile) Write("ru", c.ruFile);

        Locale& started = Start();

        EXPECT_EQ(initResults, std::vector<bool>{c.loaded});
        EXPECT_EQ(Locale::I(), &started);
        EXPECT_EQ(PlayerPrefs::GetInt("Lang", -1), c.langAfter);
        EXPECT_EQ(started.CurrentLanguage(), c.current);
        EXPECT_EQ(Locale::GetText("SID_HELLO"), c.hello);
        EXPECT_EQ(started.CurrentLocaleDictionary.has_value(), c.loaded);
        int messages = 0;
        for (const char* error : c.errors) {
            EXPECT_EQ(log->Count(LogLevel::Error, error), 1) << error;
            ++messages;
        }
        if (c.errors.empty()) EXPECT_EQ(log->Count(LogLevel::Error), 0);
        else EXPECT_GE(log->Count(LogLevel::Error), messages);
    }
}

TEST_F(LocaleTest, InitRaisesNothingBeforeItsFirstFrameAndExactlyOnceAfter) {
    Write("en", English);
    auto* go = engine::GameObject::Create("GameInstance");
    auto* started = go->AddComponent<Locale>();
    started->Init();
    int raised = 0;
    started->OnInitDone.Add([&](bool) { ++raised; });
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Locale::I(), nullptr);
    EXPECT_EQ(Locale::GetText(" SID_HELLO "), " SID_HELLO ");  // not started: unchanged, blanks too
    Advance(1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Locale::I(), started);
    EXPECT_EQ(Locale::Get(), started);
}

TEST_F(LocaleTest, LookupTrimsTheIdAndAnUnknownIdComesBackTrimmed) {
    Write("en", LocaleFile("en", {{"SID_A", "first"}, {"SID_A", "second"}, {" SID_B ", "padded key"}, {"", "no id"}}));
    Locale& started = Start();
    const std::pair<const char*, const char*> cases[] = {
        {"SID_A", "first"},          // the first entry of an id wins
        {"  SID_A\t", "first"},
        {"SID_UNKNOWN", "SID_UNKNOWN"},
        {"  SID_UNKNOWN \n", "SID_UNKNOWN"},
        {" SID_B ", "SID_B"},        // keys are kept as written, lookups are trimmed
        {"", ""},
        {"   ", ""},
        {"plain words", "plain words"},
        // White space beyond ASCII: no-break, next-line, em, line separator, ideographic.
        {"\u00A0SID_A\u00A0", "first"},
        {"\u0085\u2003SID_A\u2028", "first"},
        {"\u3000SID_UNKNOWN\u202F\u205F", "SID_UNKNOWN"},
        {"\u00A0\u1680\u2000\u200A\u2029", ""},
        {"\u200BSID_A", "\u200BSID_A"},  // a zero-width space is no white space
        {"Привет\u00A0", "Привет"},
        {"\u00A0мир", "мир"},
    };
    for (auto [id, text] : cases) EXPECT_EQ(Locale::GetText(id), text) << '"' << id << '"';
    EXPECT_EQ(started.CurrentLocaleDictionary->size(), 2u);
}

TEST_F(LocaleTest, NullEntriesAreSkippedAndAFileWithoutEntriesLeavesNoDictionary) {
    Write("en", "{\"LanguageCode\":\"en\",\"Data\":[null,{\"SID\":\"SID_A\",\"LString\":\"a\"},null]}");
    Start();
    EXPECT_EQ(Locale::GetText("SID_A"), "a");

    TearDown();
    SetUp();
    Write("en", "{\"LanguageCode\":\"en\",\"Data\":[]}");
    Locale& empty = Start();
    EXPECT_EQ(initResults, std::vector<bool>{true});
    EXPECT_FALSE(empty.CurrentLocaleDictionary.has_value());
    EXPECT_EQ(Locale::GetText("SID_A"), "SID_A");
}

TEST_F(LocaleTest, TimeFormatNeedsFourPartsToReplaceThePostfixes) {
    const std::pair<const char*, const char*> cases[] = {
        {"д,ч,м,с", "01ч 01м"},
        {"д,ч,м,с,лишнее", "01ч 01м"},
        {"д,ч,м", "01h 01m"},
        {"", "01h 01m"},
        {",,,", "01 01"},  // four empty parts are four parts
    };
    for (auto [format, shown] : cases) {
        SCOPED_TRACE(format);
        TearDown();
        SetUp();
        Write("en", LocaleFile("en", {{"SID_TIME_FORMAT", format}}));
        Start();
        EXPECT_EQ(TimerFormat::ShortTime(3660), shown);
    }
}

TEST_F(LocaleTest, ChangeLanguageSwapsTextsSavesTheChoiceAndRaisesTheEvent) {
    Write("en", English);
    Write("ru", Russian);
    Locale& started = Start();
    engine::Text& shown = MakeLabel("SID_HELLO");
    engine::Text& hidden = MakeLabel("SID_HELLO", false, true);
    Frame();  // both labels start while active
    hidden.gameObject().SetActive(false);
    ASSERT_EQ(shown.text, "Hello");
    int changed = 0;
    started.OnLanguageChangedEvent.Add([&] { ++changed; });

    started.ChangeLanguage(Lang::ru);
    EXPECT_EQ(changed, 0);  // the file is read a frame later
    Frame();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(started.CurrentLanguage(), Lang::ru);
    EXPECT_EQ(PlayerPrefs::GetInt("Lang", -1), 1);
    EXPECT_EQ(Locale::GetText("SID_HELLO"), "Привет");
    EXPECT_EQ(shown.text, "Привет");
    EXPECT_EQ(hidden.text, "Привет");
    EXPECT_EQ(TimerFormat::OneDigitTime(3600), "1ч");
}

TEST_F(LocaleTest, AFailedLanguageChangeChangesNothingButTheMessage) {
    Write("en", English);
    Locale& started = Start();
    int changed = 0;
    started.OnLanguageChangedEvent.Add([&] { ++changed; });
    log->Clear();

    started.ChangeLanguage(Lang::ru);
    started.ChangeLanguage(Lang::NUM);
    Advance(0.2);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(started.CurrentLanguage(), Lang::en);
    EXPECT_EQ(PlayerPrefs::GetInt("Lang", -1), 0);
    EXPECT_EQ(Locale::GetText("SID_HELLO"), "Hello");
    EXPECT_EQ(log->Count(LogLevel::Error, MissingRu), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "[ERROR] Can't load Language Data with Lang = NUM"), 1);
}

TEST_F(LocaleTest, TheFileNamesTheLanguageInUse) {
    // A Russian choice served by a file that says it is English: the file decides.
    Write("ru", LocaleFile("en", {{"SID_HELLO", "Hello"}}));
    PlayerPrefs::SetInt("Lang", 1);
    Locale& started = Start();
    EXPECT_EQ(started.CurrentLanguage(), Lang::en);
    EXPECT_EQ(PlayerPrefs::GetInt("Lang", -1), 1);
}

TEST(LocaleNames, LanguagesByNameAndSystemLanguage) {
    EXPECT_EQ(Locale::StrToLang("en"), Lang::en);
    EXPECT_EQ(Locale::StrToLang("ru"), Lang::ru);
    for (const char* other : {"", "NUM", "EN", "de", "ru "}) EXPECT_EQ(Locale::StrToLang(other), std::nullopt) << other;

    const std::pair<const char*, Lang> systems[] = {
        {"ru", Lang::ru},          {"ru_RU.UTF-8", Lang::ru}, {"RU_ru", Lang::ru}, {"ru-RU", Lang::ru},
        {"ru_UA@latin", Lang::ru}, {"en_US.UTF-8", Lang::en}, {"C", Lang::en},     {"POSIX", Lang::en},
        {"", Lang::en},            {"r", Lang::en},           {"rue", Lang::en},   {"de_DE", Lang::en},
    };
    for (auto [system, lang] : systems) EXPECT_EQ(Locale::SystemLanguageToStr(system), lang) << system;
}

}  // namespace
}  // namespace locale_test
