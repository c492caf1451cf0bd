#pragma once
// Locale: text ids ("SID_...") to the texts of the current language. One component on the
// persistent game instance, started once; afterwards reachable through Locale::I().
//
//     locale.Init();
//     locale.OnInitDone.Add<&LoadGame::Locale_OnInitDone>(this);   // still in time: see Init
//     label = Locale::GetText("SID_LEVEL");

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/event.h"
#include "framework/core/constants.h"
#include "framework/locale/locale_data.h"

namespace engine {
class Routine;
}

namespace ZarnPlugin {

class LocaleText;

class Locale : public engine::Component {
public:
    using Dictionary = std::unordered_map<std::string, std::string>;

    // Id -> text of the loaded language; empty until a file with entries has been read.
    std::optional<Dictionary> CurrentLocaleDictionary;
    // Raised once at the end of start-up: true when a language file was loaded.
    engine::Event<bool> OnInitDone;
    engine::Event<> OnLanguageChangedEvent;

    // The started instance; null until start-up has finished.
    [[nodiscard]] static Locale* I() { return Instance.Get(); }
    [[nodiscard]] static Locale* Get() { return I(); }
    // The text of an id, or the id unchanged while no locale has started.
    [[nodiscard]] static std::string GetText(std::string_view id);

    // Starts loading. Every file read waits a frame first, so a handler of OnInitDone added right
    // after this call is still raised.
    void Init();
    // The text of the trimmed id, or the trimmed id when there is none; an empty id as it is.
    [[nodiscard]] std::string Get(std::string_view id) const;
    [[nodiscard]] Constants::Lang CurrentLanguage() const noexcept { return CurrentLang; }
    void ChangeLanguage(Constants::Lang language);
    void UpdateTexts(const std::vector<LocaleText*>& texts);

    // The member of that name ("en", "ru"); nothing for any other text.
    [[nodiscard]] static std::optional<Constants::Lang> StrToLang(std::string_view text);
    // The member's name; a value outside the enumeration (a hand-edited preference) as its number.
    [[nodiscard]] static std::string LangToStr(Constants::Lang language);
    // ru for a Russian system language ("ru", "ru_RU.UTF-8"), en for any other.
    [[nodiscard]] static Constants::Lang SystemLanguageToStr(std::string_view systemLanguage);
    // The system's language setting: LC_ALL, else LC_MESSAGES, else LANG; empty when none is set.
    [[nodiscard]] static std::string SystemLanguage();

private:
    engine::Routine InitRoutine();
    engine::Routine ChangeLanguageRoutine(Constants::Lang language);
    // Every read follows a frame's wait in the routine that asks for it.
    void LoadLanguage(Constants::Lang language, LocaleData& into) const;
    void BuildDictionary(const LocaleData& data);
    void SetTimePostfixes() const;

    Constants::Lang CurrentLang = Constants::Lang::en;
    static inline engine::Ref<Locale> Instance;
};

// The language file of a language under the data folder: locale/Locale_en.json for en.
[[nodiscard]] std::string LocaleFile(Constants::Lang language);
// The language files in the asset catalogue: "Locale_en" -> locale/Locale_en.json, and so on
// for every language.
void RegisterLocaleAssets();

}  // namespace ZarnPlugin
