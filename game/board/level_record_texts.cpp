/*
 * Converts the values kept in board records to text and back, and decides which UIDs are accepted.
 * The parsers take the whole text or return nothing, so a damaged record cannot pass as a partly
 * read value. Number conversion goes through to_chars and from_chars, which ignore the locale. The
 * two progress entries share one rule for work done and differ in the cap at 1.
 */
#include "game/board/level_record_texts.h"

#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace Tolvar {

namespace {

constexpr std::array<std::string_view, 18> BoardObjectUIDs = {
    "Unit",         "Bomb",         "Obstacle_SOFT", "Obstacle_EGG", "Obstacle_HARD", "Obstacle_ELIXIR",
    "Obstacle_BOX", "Forge",        "Mine",          "Gateway",      "LevelGate",     "CellHolder",
    "UnitPickup",   "BigNumPickup", "HardPickup",    "ElixirPickup", "LootBoxPickup", "GiftPickup",
};

// A name's index is its state's enum value, which both conversions rely on: "PRODUCTION" is at
// index 3. Keep the order in step with EBuildingState.
constexpr std::array<std::string_view, 5> BuildingStateNames = {"NONE", "LOCKED", "UNLOCKED", "PRODUCTION",
                                                                "READY_TO_CLAIM"};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Folds ASCII letters by hand, so the result does not depend on the locale.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// Work done so far: the running process says -1 when idle, so the saved value may be the larger.
float ProgressDone(float ProgressPercent, float SavedProgressPercent) {
    // NaN becomes 0 first, because std::max would return a NaN given as its first argument. An
    // idle process at -1 with 0.4 saved gives 0.4.
    const float running = std::isnan(ProgressPercent) ? 0.f : ProgressPercent;
    const float saved = std::isnan(SavedProgressPercent) ? 0.f : SavedProgressPercent;
    return std::max(running, saved);
}

}  // namespace

namespace {
// "CellHolder_<w>x<h>_<n>": the decoration variants a level definition may name.
bool IsCellHolderVariant(std::string_view UID) {
    constexpr std::string_view prefix = "CellHolder_";
    if (UID.substr(0, prefix.size()) != prefix) return false;
    UID.remove_prefix(prefix.size());
    // Each helper cuts what it matched off the front of UID, so the checks must run in the order
    // of the text. "CellHolder_2x3_1" is used up to the end and passes; "CellHolder_2x3" fails at
    // the second underscore.
    const auto digits = [&UID]() {
        std::size_t n = 0;
        while (n < UID.size() && UID[n] >= '0' && UID[n] <= '9') ++n;
        // The whole run of digits is removed before its length is judged, so four digits are
        // refused, not split.
        UID.remove_prefix(n);
        return n > 0 && n <= 3;
    };
    const auto expect = [&UID](char c) {
        if (UID.empty() || UID.front() != c) return false;
        UID.remove_prefix(1);
        return true;
    };
    return digits() && expect('x') && digits() && expect('_') && digits() && UID.empty();
}
}  // namespace

bool IsBoardObjectUID(std::string_view UID) {
    return std::find(BoardObjectUIDs.begin(), BoardObjectUIDs.end(), UID) != BoardObjectUIDs.end() ||
           IsCellHolderVariant(UID);
}

const char* GetObstacleUID(EObstacleType Type) {
    switch (Type) {
        case EObstacleType::HARD: return "Obstacle_HARD";
        case EObstacleType::ELIXIR: return "Obstacle_ELIXIR";
        case EObstacleType::BOX: return "Obstacle_BOX";
        case EObstacleType::EGG: return "Obstacle_EGG";
        default: return "Obstacle_SOFT";
    }
}

const char* GetItemPickupUID(std::string_view ItemUID) {
    if (ItemUID == "HARD") return "HardPickup";
    if (ItemUID == "ELIXIR") return "ElixirPickup";
    return "LootBoxPickup";
}

std::string GetBuildingStateText(EBuildingState State) {
    const int value = static_cast<int>(State);
    // Checked before indexing, as a state may hold a number without a name: 9 is written as "9",
    // which ParseBuildingStateText does not read back.
    if (value >= 0 && static_cast<std::size_t>(value) < BuildingStateNames.size())
        return std::string(BuildingStateNames[static_cast<std::size_t>(value)]);
    return std::to_string(value);
}

std::optional<EBuildingState> ParseBuildingStateText(std::string_view Text) {
    for (std::size_t i = 0; i < BuildingStateNames.size(); ++i)
        if (BuildingStateNames[i] == Text) return static_cast<EBuildingState>(i);
    return std::nullopt;
}

const char* GetBoolText(bool Value) { return Value ? "True" : "False"; }

std::optional<bool> ParseBoolText(std::string_view Text) {
    if (EqualsIgnoringCase(Text, "true")) return true;
    if (EqualsIgnoringCase(Text, "false")) return false;
    return std::nullopt;
}

std::string GetProgressText(float Progress) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, Progress);
    if (error != std::errc()) return "0";
    return std::string(text, end);
}

std::optional<float> ParseProgressText(std::string_view Text) {
    float value = 0;
    const char* end = Text.data() + Text.size();
    // Exponents such as "1e-3" are read, but a leading space or plus sign is an error. Comparing
    // stop with end refuses trailing text as in "0.5abc", and isfinite refuses "inf" and "nan",
    // which from_chars itself accepts.
    const auto [stop, error] = std::from_chars(Text.data(), end, value, std::chars_format::general);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<float> ParseProgressText01(std::string_view Text) {
    const std::optional<float> value = ParseProgressText(Text);
    if (!value) return std::nullopt;
    // Out-of-range numbers are pulled in, not refused: "1.7" gives 1 and "-0.2" gives 0.
    return std::clamp(*value, 0.f, 1.f);
}

std::optional<std::string> GetObstacleProgressEntry(float ProgressPercent, float SavedProgressPercent) {
    const float done = ProgressDone(ProgressPercent, SavedProgressPercent);
    // Zero and the idle -1 both mean no work, so the record gets no entry.
    if (!(done > 0)) return std::nullopt;
    return GetProgressText(done);
}

std::optional<std::string> GetCoveringObstacleProgressEntry(float ProgressPercent, float SavedProgressPercent) {
    const float done = ProgressDone(ProgressPercent, SavedProgressPercent);
    if (!(done > 0)) return std::nullopt;
    // Progress of 1.2 is written as "1".
    return GetProgressText(std::min(done, 1.f));
}

std::optional<mpz_class> ParseBigIntegerText(std::string_view Text) {
    const std::string_view digits = !Text.empty() && Text.front() == '-' ? Text.substr(1) : Text;
    // Checked by hand because GMP's set_str ignores white space inside the text and would take "1
    // 2" as 12. A lone minus leaves no digits and is refused.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    mpz_class value;
    // The explicit base 10 keeps leading zeros from meaning octal: "010" is ten.
    if (value.set_str(std::string(Text), 10) != 0) return std::nullopt;
    return value;
}

}  // namespace Tolvar
