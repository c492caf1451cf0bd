/*
 * Stores game records and small player settings in PlayerPrefs. Text records are saved scrambled
 * under the key plus "_cr", while a plain record under the bare key is still read and is replaced
 * at its next save. Both directions take their key from CryptoKey, so the id behind it must stay
 * the same for as long as the records do. Records that fail to decode are marked per store until
 * they are saved again. The rest keeps visit counts per hour, the time of the last counted visit,
 * and the language, vibration and sound choices.
 */
#include "framework/persistence/persistence.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "engine/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/time/clock.h"
#include "framework/persistence/xor_encryption.h"

namespace ZarnPlugin {

using engine::DateTime;
using engine::PlayerPrefs;

namespace {

constexpr int kDefaultMostVisitedHour = 11;

// A count is a visit tally: never below zero, and a stored number past the 32-bit range (an
// edited file, another build) stays at the top instead of wrapping round.
int ClampedCount(const nlohmann::json& v) {
    constexpr int top = std::numeric_limits<int>::max();
    // The unsigned case comes first because the parser gives non-negative integers that type;
    // 3000000000 becomes 2147483647. The signed case then turns −5 into 0, and anything that is
    // not an integer counts as 0.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() > static_cast<std::uint64_t>(top) ? top : v.get<int>();
    if (v.is_number_integer()) return static_cast<int>(std::clamp<std::int64_t>(v.get<std::int64_t>(), 0, top));
    return 0;
}

// Nothing means there is no readable record, while a readable object without 24 hours gives a
// zeroed table. AddVisitedTime treats both as zeros, but GetMostVisitedTime answers the default
// hour for the first and hour 0 for the second.
std::optional<Persistence::VisitedTimesWrapper> ParseVisited(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Debug::LogError("Bad visit statistics record; counting from zero");
        return std::nullopt;
    }
    Persistence::VisitedTimesWrapper w;
    const auto it = doc.find("visitedTimes");
    if (it == doc.end() || !it->is_array() || it->size() != 24) {
        engine::Debug::LogError("Visit statistics without 24 hours; counting from zero");
        return w;
    }
    for (std::size_t h = 0; h < 24; ++h) w.visitedTimes[h] = ClampedCount((*it)[h]);
    return w;
}

// Must stay in step with ParseVisited: the same field name and exactly 24 values, or the next read
// starts from zero.
std::string WriteVisited(const Persistence::VisitedTimesWrapper& w) {
    std::string out = "{\"visitedTimes\":[";
    for (int h = 0; h < 24; ++h) {
        if (h) out += ',';
        out += std::to_string(w.visitedTimes[h]);
    }
    return out + "]}";
}

}  // namespace

std::string Persistence::CryptoKey() {
    // Within one save every record is scrambled with the same key: it is built once per batch.
    static std::uint64_t keyBatch = 0;
    static std::string key;
    const std::uint64_t batch = PlayerPrefs::BatchId();
    // Batch 0 never matches, so outside a batch the key is put together again on every call.
    if (batch != 0 && batch == keyBatch) return key;
    std::string id = PlayerPrefs::GetString(Constants::UserPrefKeys::UserEKey);
    if (!PlayerPrefs::HasKey(Constants::UserPrefKeys::UserEKey)) {
        // The id is created on first use and stored at once, because text scrambled with it can be
        // restored only with the same id.
        id = engine::NewGuid();
        PlayerPrefs::SetString(Constants::UserPrefKeys::UserEKey, id);
    }
    key = id + engine::Settings::GetString("scramble_suffix", DefaultScrambleSuffix);
    keyBatch = batch;
    return key;
}

namespace {
// Marks of the store now in place only.
std::set<std::string, std::less<>>& UnreadableKeys() {
    // The marks live in memory only and are dropped when StoreId changes, so a key unreadable in
    // one store is not held against another.
    static std::set<std::string, std::less<>> keys;
    static std::uint64_t store = 0;
    if (store != PlayerPrefs::StoreId()) {
        keys.clear();
        store = PlayerPrefs::StoreId();
    }
    return keys;
}
}  // namespace

// Besides marking the key, this asks for a copy of the store before the next write, so the
// unreadable text is not lost when a new record replaces it. SaveScrambledText lifts the mark.
void Persistence::NoteUnreadable(const std::string& Key) {
    UnreadableKeys().insert(Key);
    KeepCopyBeforeOverwriting();
}

bool Persistence::IsUnreadable(const std::string& Key) { return UnreadableKeys().contains(Key); }

void Persistence::KeepCopyBeforeOverwriting() { PlayerPrefs::KeepCopyBeforeNextWrite(); }

// Either form counts, and an empty string counts as no record.
bool Persistence::HasRecord(const std::string& Key) {
    return !PlayerPrefs::GetString(Key).empty() || !PlayerPrefs::GetString(Key + "_cr").empty();
}

void Persistence::SaveScrambledText(const std::string& Key, const std::string& json) {
    // Empty text is ignored: the old record and any unreadable mark stay.
    if (json.empty()) return;
    UnreadableKeys().erase(Key);
    const std::string scrambled = XOREncryption::Encrypt(json, CryptoKey());
    if (scrambled.empty()) return;
    PlayerPrefs::SetString(Key + "_cr", scrambled);
    // The plain form must go, because loading prefers it and would keep returning the old text. It
    // is deleted only after the scrambled one is written, so the store holds a record at every
    // step.
    if (PlayerPrefs::HasKey(Key)) PlayerPrefs::DeleteKey(Key);
}

Persistence::StoredText Persistence::LoadScrambledText(const std::string& Key) {
    StoredText result;
    // An unsaved conversion is reported through fromPlain. If neither form exists, the result
    // comes back with found false and bUnreadable false, which tells a missing record from a
    // damaged one.
    if (std::string plain = PlayerPrefs::GetString(Key); !plain.empty()) {
        // Read as the scrambled form is, so a record is the same text before and after its next save.
        result.json = SanitizeUtf8(plain);
        result.found = true;
        result.fromPlain = true;
        return result;
    }
    const std::string scrambled = PlayerPrefs::GetString(Key + "_cr");
    if (scrambled.empty()) return result;
    auto text = XOREncryption::Decrypt(scrambled, CryptoKey());
    if (!text) {
        engine::Debug::LogError("Unable to read record " + Key + ": not a Base64 text");
        NoteUnreadable(Key);
        result.bUnreadable = true;
        return result;
    }
    result.json = std::move(*text);
    result.found = true;
    return result;
}

// The same bSaveSeconds must be used for reading: the parse is exact, and a text in the other
// format comes back as the minimum time.
void Persistence::SaveTimeToPersist(const std::string& Key, const DateTime& DT, bool bSaveSeconds) {
    PlayerPrefs::SetString(Key, bSaveSeconds ? DT.ToLongText() : DT.ToShortText());
}

DateTime Persistence::GetTimeFromPersistByKey(const std::string& Key, bool bSaveSeconds) {
    return GetTimeFromPersist(PlayerPrefs::GetString(Key), bSaveSeconds);
}

// The minimum time stands for both no time and a bad one; AddVisitedTime relies on this to count a
// first visit.
DateTime Persistence::GetTimeFromPersist(std::string_view text, bool bSaveSeconds) {
    if (text.empty()) return DateTime::MinValue();
    if (auto parsed = DateTime::ParseExact(text, bSaveSeconds ? DTFormatSec : DTFormat)) return *parsed;
    engine::Debug::Log("Error parsing Time!");
    return DateTime::MinValue();
}

void Persistence::AddVisitedTime(const DateTime& time) {
    const DateTime last = GetTimeFromPersistByKey(Constants::UserPrefKeys::LastActiveTime);
    const DateTime now = engine::Clock::Current().LocalNow();
    // Visits less than 30 minutes after the last counted one are skipped: 29 minutes is ignored,
    // 30 counts. The stored time moves only when a visit counts, so frequent short visits do not
    // keep pushing the window forward.
    if (last != DateTime::MinValue() && now.SecondsSince(last) / 60.0 < 30.0) return;

    auto stats = ParseVisited(PlayerPrefs::GetString(Constants::UserPrefKeys::VisitedTime)).value_or(VisitedTimesWrapper{});
    const int hour = time.Hour();
    // The hour comes from the argument, while the gap above uses the local clock. A full counter
    // stays at its maximum, as adding one would overflow.
    if (hour >= 0 && hour < 24 && stats.visitedTimes[hour] < std::numeric_limits<int>::max()) ++stats.visitedTimes[hour];
    PlayerPrefs::SetString(Constants::UserPrefKeys::VisitedTime, WriteVisited(stats));
    SaveTimeToPersist(Constants::UserPrefKeys::LastActiveTime, now);
}

int Persistence::GetMostVisitedTime() {
    const std::string text = PlayerPrefs::GetString(Constants::UserPrefKeys::VisitedTime);
    if (!PlayerPrefs::HasKey(Constants::UserPrefKeys::VisitedTime)) return kDefaultMostVisitedHour;
    const auto stats = ParseVisited(text);
    if (!stats) return kDefaultMostVisitedHour;
    int best = 0;
    // The strict comparison lets the earliest hour win a tie: with 4 visits at both 9 and 18 the
    // answer is 9.
    for (int h = 1; h < 24; ++h)
        if (stats->visitedTimes[h] > stats->visitedTimes[best]) best = h;
    return best;
}

// Turns false once AddVisitedTime has stored its first time, so ask before calling that.
bool Persistence::IsFirstTimePlaying() { return !PlayerPrefs::HasKey(Constants::UserPrefKeys::LastActiveTime); }

DateTime Persistence::GetLastActiveTime() { return GetTimeFromPersistByKey(Constants::UserPrefKeys::LastActiveTime); }

Constants::Lang Persistence::Lang() {
    const int v = PlayerPrefs::GetInt(Constants::UserPrefKeys::Lang, 0);
    // A stored number outside the enum falls back to en, so the cast cannot produce a language
    // that does not exist.
    return v >= 0 && v < static_cast<int>(Constants::Lang::NUM) ? static_cast<Constants::Lang>(v) : Constants::Lang::en;
}
void Persistence::SetLang(Constants::Lang lang) { PlayerPrefs::SetInt(Constants::UserPrefKeys::Lang, static_cast<int>(lang)); }
bool Persistence::IsHasSavedLang() { return PlayerPrefs::HasKey(Constants::UserPrefKeys::Lang); }
// Vibration and Sounds both answer 1 until a value has been saved.
int Persistence::Vibration() { return PlayerPrefs::GetInt(Constants::UserPrefKeys::Vibration, 1); }
void Persistence::SetVibration(int value) { PlayerPrefs::SetInt(Constants::UserPrefKeys::Vibration, value); }
int Persistence::Sounds() { return PlayerPrefs::GetInt(Constants::UserPrefKeys::Sounds, 1); }
void Persistence::SetSounds(int value) { PlayerPrefs::SetInt(Constants::UserPrefKeys::Sounds, value); }

}  // namespace ZarnPlugin
