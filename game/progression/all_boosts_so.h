#pragma once
// AllBoostsSO: the authored boosts. BoostInfo is both an authored entry and the state of an
// active boost; BoostList holds the active ones in order of first activation.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/time/date_time.h"
#include "framework/json/json_fields.h"

namespace Tolvar {

struct AllBoostsSO {
    struct BoostInfo {
        std::string UID;
        float Duration = 0;     // seconds one activation grants
        float MaxDuration = 0;  // cap of the time left when activated again
        float Coef = 1;
        float LastTickTime = 0;  // real time since start-up at the last countdown step
        float RemainedTime = 0;  // expires once below 0
        engine::DateTime SaveTime = engine::DateTime::MinValue().WithKind(engine::DateTimeKind::Utc);

        // The one rule for an authored entry and a stored one: a coefficient that can multiply
        // (positive and finite) and times that are numbers. Any duration may be configured, 0
        // and an endless one included.
        [[nodiscard]] bool IsSound() const;
    };

    struct BoostList {
        std::optional<std::vector<std::shared_ptr<BoostInfo>>> Data;

        // Activates a copy of BI, or adds its duration to the active entry up to that entry's cap.
        void Add(const BoostInfo* BI);
        [[nodiscard]] std::shared_ptr<BoostInfo> Get(std::string_view uid) const;
        // That very entry.
        bool Remove(const BoostInfo* BI);
    };

    std::optional<std::vector<std::shared_ptr<BoostInfo>>> Data;
    std::optional<std::unordered_map<std::string, std::shared_ptr<BoostInfo>>> DataTable;

    void OnLoaded();
    // The authored entry, or null.
    [[nodiscard]] const BoostInfo* Get(std::string_view BoostUID) const;
};

ZARN_FIELDS(AllBoostsSO::BoostInfo, UID, Duration, MaxDuration, Coef, LastTickTime, RemainedTime, SaveTime)
ZARN_FIELDS(AllBoostsSO::BoostList, Data)
ZARN_FIELDS(AllBoostsSO, Data)

}  // namespace Tolvar
