#pragma once
// A Locale on its own object, language files written to a scratch data folder, the system's
// language set through the environment, and labels to localise.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "framework/locale/locale_text.h"
#include "framework/time/timer_format.h"
#include "support/engine_fixture.h"

namespace locale_test {

// Sets LC_ALL, LC_MESSAGES and LANG for the test (null: unset) and puts them back afterwards.
class SystemLanguage {
public:
    SystemLanguage() {
        for (const char* name : Names)
            if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
    }
    ~SystemLanguage() {
        for (const char* name : Names) ::unsetenv(name);
        for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
    }
    SystemLanguage(const SystemLanguage&) = delete;
    SystemLanguage& operator=(const SystemLanguage&) = delete;

    void Set(const char* lcAll, const char* lcMessages, const char* lang) const {
        const char* values[] = {lcAll, lcMessages, lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i]) ::setenv(Names[i], values[i], 1);
            else ::unsetenv(Names[i]);
        }
    }

private:
    static constexpr const char* Names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, std::string>> saved;
};

inline std::string LocaleFile(const std::string& code, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string json = "{\"LanguageCode\":\"" + code + "\",\"Data\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i) json += ",";
        json += "{\"SID\":\"" + entries[i].first + "\",\"LString\":\"" + entries[i].second + "\"}";
    }
    return json + "]}";
}

class LocaleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        initResults.clear();
        locale = nullptr;
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvar-locale-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dataFolder = pattern;
        ASSERT_FALSE(dataFolder.empty());
        std::filesystem::create_directories(dataFolder / "locale");
        engine::Assets::SetDataFolder(dataFolder);
        ZarnPlugin::RegisterLocaleAssets();
        ZarnPlugin::TimerFormat::SetTimePostfixes({"d", "h", "m", "s"});
        systemLanguage.Set(nullptr, nullptr, "en_US.UTF-8");
    }
    void TearDown() override {
        ZarnPlugin::TimerFormat::SetTimePostfixes({"d", "h", "m", "s"});
        EngineTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }

    void Write(const std::string& code, const std::string& content) const {
        std::ofstream(dataFolder / "locale" / ("Locale_" + code + ".json"), std::ios::binary) << content;
    }

    // Makes the locale, starts it and subscribes right after, as start-up does.
    ZarnPlugin::Locale& Start() {
        auto* go = engine::GameObject::Create("GameInstance");
        locale = go->AddComponent<ZarnPlugin::Locale>();
        locale->Init();
        locale->OnInitDone.Add([this](bool ok) { initResults.push_back(ok); });
        Advance(0.2);
        return *locale;
    }

    engine::Text& MakeLabel(const std::string& authored, bool checkNewline = false, bool active = true) {
        auto* go = engine::GameObject::Create("Label");
        go->SetActive(active);
        auto* label = go->AddComponent<engine::Text>();
        label->text = authored;
        go->AddComponent<ZarnPlugin::LocaleText>()->IsCheckForNewline = checkNewline;
        return *label;
    }

    std::filesystem::path dataFolder;
    SystemLanguage systemLanguage;
    ZarnPlugin::Locale* locale = nullptr;
    std::vector<bool> initResults;
};

}  // namespace locale_test
