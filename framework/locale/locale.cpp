/*
 * Loads one language file at a time into a dictionary and answers text lookups from it. Start-up
 * picks the saved or the system language, falls back to English, and then publishes the instance
 * and raises OnInitDone. A later language change follows the same load and build steps, then
 * rewrites the labels and raises its own event. A failed load is recognised by a LanguageCode that
 * is still empty.
 */
#include "framework/locale/locale.h"

#include <cctype>
#include <cstdlib>

#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/routine/routine.h"
#include "framework/core/save_load_data.h"
#include "framework/locale/locale_text.h"
#include "framework/persistence/persistence.h"
#include "framework/time/timer_format.h"

namespace ZarnPlugin {

using Constants::Lang;

namespace {

constexpr char TimeFormatId[] = "SID_TIME_FORMAT";

// Every code point of Unicode's White_Space, UTF-8 encoded: an id pasted from a document may
// carry a no-break or an ideographic space as well as ASCII blanks.
constexpr std::string_view WhiteSpaces[] = {
    " ", "\t", "\n", "\v", "\f", "\r",
    "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80",
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
    "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
    "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};

std::size_t LeadingWhiteSpace(std::string_view text) {
    for (const std::string_view space : WhiteSpaces)
        if (text.starts_with(space)) return space.size();
    return 0;
}

std::size_t TrailingWhiteSpace(std::string_view text) {
    for (const std::string_view space : WhiteSpaces)
        if (text.ends_with(space)) return space.size();
    return 0;
}

// Blanks are taken off one at a time until none matches, so mixed runs of ASCII and multi-byte
// spaces go too. The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    while (const std::size_t size = LeadingWhiteSpace(text)) text.remove_prefix(size);
    while (const std::size_t size = TrailingWhiteSpace(text)) text.remove_suffix(size);
    return text;
}

// Empty parts are kept, so positions hold: "a,,c" gives three parts with an empty middle one, and
// an empty text gives one empty part.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t comma; (comma = text.find(',', from)) != std::string::npos; from = comma + 1)
        parts.push_back(text.substr(from, comma - from));
    parts.push_back(text.substr(from));
    return parts;
}

// Registration and loading both build the catalogue key here, so the two can't drift apart.
std::string ResourceName(Lang language) { return "Locale_" + Locale::LangToStr(language); }

}  // namespace

std::string Locale::GetText(std::string_view id) {
    const Locale* locale = I();
    return locale ? locale->Get(id) : std::string(id);
}

// The work is done in a coroutine, so Init returns before the language is loaded.
void Locale::Init() { StartCoroutine(InitRoutine()); }

std::string Locale::Get(std::string_view id) const {
    if (id.empty()) return {};
    const std::string key(Trim(id));
    if (CurrentLocaleDictionary) {
        const auto it = CurrentLocaleDictionary->find(key);
        if (it != CurrentLocaleDictionary->end()) return it->second;
    }
    // A missing entry shows up on screen as its id instead of as a blank.
    return key;
}

void Locale::ChangeLanguage(Lang language) { StartCoroutine(ChangeLanguageRoutine(language)); }

void Locale::UpdateTexts(const std::vector<LocaleText*>& texts) {
    for (LocaleText* text : texts)
        if (engine::IsAlive(text)) text->UpdateText(*this);
}

std::optional<Lang> Locale::StrToLang(std::string_view text) {
    if (text == "en") return Lang::en;
    if (text == "ru") return Lang::ru;
    return std::nullopt;
}

std::string Locale::LangToStr(Lang language) {
    switch (language) {
        case Lang::en: return "en";
        case Lang::ru: return "ru";
        case Lang::NUM: return "NUM";
    }
    return std::to_string(static_cast<int>(language));
}

Lang Locale::SystemLanguageToStr(std::string_view systemLanguage) {
    // "ru", "ru_RU.UTF-8", "ru-RU": the language is the leading two letters.
    const auto lower = [&](std::size_t i) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(systemLanguage[i])));
    };
    if (systemLanguage.size() < 2 || lower(0) != 'r' || lower(1) != 'u') return Lang::en;
    // A third letter means a different language code: "run" is not Russian, while "ru_RU" and
    // "ru-RU" go on to the next line.
    if (systemLanguage.size() > 2 && std::isalpha(static_cast<unsigned char>(systemLanguage[2]))) return Lang::en;
    return Lang::ru;
}

std::string Locale::SystemLanguage() {
    // The first variable that is set and not empty wins; an empty LC_ALL does not hide LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

engine::Routine Locale::InitRoutine() {
    // The system language is consulted only when no choice is saved, and it is stored at once, so
    // the read below finds it.
    if (!Persistence::IsHasSavedLang()) Persistence::SetLang(SystemLanguageToStr(SystemLanguage()));
    // Taken as stored: a value no language has is tried, reported and falls back below.
    CurrentLang = static_cast<Lang>(engine::PlayerPrefs::GetInt(Constants::UserPrefKeys::Lang, 0));
    // LoadLanguage leaves this record untouched on failure, so an empty LanguageCode afterwards
    // means that nothing was loaded.
    LocaleData data;
    co_await engine::NextFrame{};
    LoadLanguage(CurrentLang, data);
    if (data.LanguageCode.empty() && CurrentLang != Lang::en) {
        // The saved choice stays: a later build with the file will honour it.
        engine::Debug::LogError("Can't load locale " + LangToStr(CurrentLang) + ". Try to load English", this);
        co_await engine::NextFrame{};
        LoadLanguage(Lang::en, data);
        if (!data.LanguageCode.empty()) CurrentLang = Lang::en;
    }
    bool loaded = false;
    // The code inside the file decides the current language, even if it differs from the one asked
    // for.
    if (const auto named = StrToLang(data.LanguageCode)) {
        BuildDictionary(data);
        CurrentLang = *named;
        loaded = true;
    }
    // Set even when no file could be loaded, so that I() works from here on and lookups return
    // their ids. It comes before OnInitDone, whose handlers may already call GetText.
    Instance = this;
    SetTimePostfixes();
    OnInitDone.Raise(loaded);
}

engine::Routine Locale::ChangeLanguageRoutine(Lang language) {
    LocaleData data;
    co_await engine::NextFrame{};
    LoadLanguage(language, data);
    const auto named = StrToLang(data.LanguageCode);
    // After a failed load the old dictionary, language and saved choice all stay, and no event is
    // raised.
    if (!named) co_return;
    // The dictionary must be in place before the labels are updated, because they look their texts
    // up in it.
    BuildDictionary(data);
    CurrentLang = *named;
    Persistence::SetLang(CurrentLang);
    // Every label in the world, hidden ones too, so a panel opened later shows the new language.
    UpdateTexts(engine::FindObjectsOfType<LocaleText>(true));
    SetTimePostfixes();
    OnLanguageChangedEvent.Raise();
}

void Locale::LoadLanguage(Lang language, LocaleData& into) const {
    const std::string name = LangToStr(language);
    const auto read = SaveLoadData::LoadObjectFromJSONRes<LocaleData>(ResourceName(language));
    // A file that names no language we know is as good as none: start-up goes on without it.
    if (!read || !StrToLang(read->LanguageCode)) {
        engine::Debug::LogError("[ERROR] Can't load Language Data with Lang = " + name, this);
        return;
    }
    into.Data = read->Data;
    into.LanguageCode = read->LanguageCode;
}

void Locale::BuildDictionary(const LocaleData& data) {
    // A file without entries leaves the previous dictionary in place instead of emptying it.
    if (data.Data.empty()) return;
    // Filled apart and moved in at the end, so the entries of the old language are replaced as a
    // whole and none linger.
    Dictionary dictionary;
    for (const LocaleEntry& entry : data.Data) {
        if (entry.SID.empty()) continue;
        dictionary.emplace(entry.SID, entry.LString);  // the first entry of an id wins
    }
    CurrentLocaleDictionary = std::move(dictionary);
}

// The unit texts are held in one entry, separated by commas. Without that entry Get returns the id
// itself, which is passed on as a single part.
void Locale::SetTimePostfixes() const { TimerFormat::SetTimePostfixes(SplitAtCommas(Get(TimeFormatId))); }

std::string LocaleFile(Lang language) { return "locale/Locale_" + Locale::LangToStr(language) + ".json"; }

void RegisterLocaleAssets() {
    // Runs over the values from 0 up to NUM, so NUM has to stay after the last language.
    for (int i = 0; i < static_cast<int>(Lang::NUM); ++i) {
        const auto language = static_cast<Lang>(i);
        engine::Assets::RegisterText(ResourceName(language), LocaleFile(language));
    }
}

}  // namespace ZarnPlugin
