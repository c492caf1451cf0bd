#pragma once
// Persistence: the one facade over the preference store. Whole records as scrambled JSON,
// date-times as fixed-pattern texts, the statistics of the hours the player comes back at,
// and a few small framework preferences.

#include <exception>
#include <string>
#include <string_view>

#include "engine/time/date_time.h"
#include "engine/log.h"
#include "framework/core/constants.h"
#include "framework/json/json.h"

namespace ZarnPlugin {

class Persistence {
public:
    static constexpr const char* DTFormat = "MM/dd/yyyy HH:mm";
    static constexpr const char* DTFormatSec = "MM/dd/yyyy HH:mm:ss";

    struct VisitedTimesWrapper {
        int visitedTimes[24] = {};
    };

    // A whole record as scrambled JSON under Key + "_cr". A record held by shared_ptr may be null.
    template <class T>
    static void SaveEncrypted(const std::string& Key, const T& Data) {
        try {
            SaveScrambledText(Key, ToJson(Data));
        } catch (const std::exception& e) {  // a save that cannot be made is a log line, not a crash
            engine::Debug::LogError("Unable to save record " + Key + ": " + e.what());
        }
    }

    // The stored record, or defaultValue when none is stored or it cannot be read (logged).
    template <class T>
    static T GetEncrypted(const std::string& Key, T defaultValue = T{}) {
        try {
            const StoredText stored = LoadScrambledText(Key);
            if (!stored.found) return defaultValue;
            T value{};
            std::string error;
            if (!FromJson(stored.json, value, &error)) {
                engine::Debug::LogError("Unable to read record " + Key + ": " + error);
                NoteUnreadable(Key);
                return defaultValue;
            }
            return value;
        } catch (const std::exception& e) {
            engine::Debug::LogError("Unable to read record " + Key + ": " + e.what());
            NoteUnreadable(Key);
            return defaultValue;
        }
    }

    static void SaveTimeToPersist(const std::string& Key, const engine::DateTime& DT, bool bSaveSeconds = false);
    static engine::DateTime GetTimeFromPersistByKey(const std::string& Key, bool bSaveSeconds = false);
    static engine::DateTime GetTimeFromPersist(std::string_view DateTimeString, bool bSaveSeconds = false);

    static void AddVisitedTime(const engine::DateTime& time);
    static int GetMostVisitedTime();
    static bool IsFirstTimePlaying();
    static engine::DateTime GetLastActiveTime();

    static Constants::Lang Lang();
    static void SetLang(Constants::Lang lang);
    static bool IsHasSavedLang();
    static int Vibration();
    static void SetVibration(int value);
    static int Sounds();
    static void SetSounds(int value);

    // The scrambling key: the per-install identifier (made on first use) and the suffix setting.
    static std::string CryptoKey();
    // The built-in suffix; the setting "scramble_suffix" (TOLVAR_SCRAMBLE_SUFFIX) replaces it.
    static constexpr const char* DefaultScrambleSuffix = "t0lv@r-k3y!";
    // Scrambled text under Key + "_cr", deleting the older plain value under Key.
    static void SaveScrambledText(const std::string& Key, const std::string& json);
    // The text to parse: the plain older value when present, else the unscrambled "_cr" one,
    // either with invalid UTF-8 replaced. Nothing when neither holds anything; bUnreadable when
    // the "_cr" value is not Base64.
    struct StoredText {
        std::string json;
        bool found = false;
        bool fromPlain = false;
        bool bUnreadable = false;
    };
    static StoredText LoadScrambledText(const std::string& Key);

    // A stored record this run could not read (a wrong scramble suffix, a damaged value): before
    // anything is written the whole store is copied aside once, so the progress can come back.
    static void NoteUnreadable(const std::string& Key);
    // Whether Key held a record that could not be read, since it was last saved.
    [[nodiscard]] static bool IsUnreadable(const std::string& Key);
    // A record that is there but will not be used: it is overwritten at the next save, so the
    // store is copied aside first, as for an unreadable one.
    static void KeepCopyBeforeOverwriting();
    // Whether Key holds anything, in either form.
    [[nodiscard]] static bool HasRecord(const std::string& Key);
};

}  // namespace ZarnPlugin
