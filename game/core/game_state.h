#pragma once
// GameState: the saved state of one level in play: unit counters, the player's item store, the
// level's big numbers (its soft currency) and, while it runs, the table of coefficients.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "framework/items/item.h"
#include "framework/items/item_store.h"
#include "framework/json/json_fields.h"
#include "framework/numbers/big_num_store.h"
#include "game/board/obstacle_type.h"
#include "game/core/coefficients.h"

namespace ZarnPlugin {
struct BigNum;
}

namespace Tolvar {

// An obstacle's coefficient ids, whichever way its class keeps them; null means no list.
inline const std::vector<std::string>* CoefficientList(const std::vector<std::string>& list) { return &list; }
inline const std::vector<std::string>* CoefficientList(const std::optional<std::vector<std::string>>& list) {
    return list ? &*list : nullptr;
}

class GameState {
public:
    std::int32_t LevelIndex = 0;
    engine::Vector2Int UnitsInGame;              // x: units on the map, y: the unit limit
    engine::Vector2Int TotalSpawnedUnitsAndLvl;  // x: units bought this level, y: level of the next one
    // A fresh level shares this store with the user record, so level changes are the user's.
    std::shared_ptr<ZarnPlugin::ItemStore> Items;
    std::shared_ptr<ZarnPlugin::BigNumStore> BNums;
    std::shared_ptr<Coefficients> Coefs;  // never saved; made at BeginPlay
    bool bRunnnig = false;

    static constexpr std::int32_t PurchasesPerUnitLevel = 8;

    void New(std::int32_t LevelIndexToSet);
    void BeginPlay(std::int32_t CurrentLevelIndex);
    void EndPlay();

    [[nodiscard]] bool IsUnitsLimitReached() const;
    void OnNewUnitSpawnedFromButton(bool bFromBuyButton);
    void OnAddItem(const ZarnPlugin::Item& NewItem);
    void OnAddBigNum(const ZarnPlugin::BigNum& NewNum);
    bool UpdateCoef(std::string_view UID, float NewValue);

    // Seconds to clear an obstacle of that level, divided by its "SpeedUp" coefficients.
    [[nodiscard]] float GetObstalceClearTime(std::int32_t Lvl, const std::vector<std::string>* AffectedByCoeffs) const;
    // Soft reward with the forge's coefficient, then the list's coefficients in hundredths.
    [[nodiscard]] ZarnPlugin::BigNum GetObstacleProfit(std::int32_t Lvl,
                                                       const std::vector<std::string>* AffectedByCoeffs) const;
    // Item reward of a kind; the list's product scales the amount, rounded ties to even.
    [[nodiscard]] ZarnPlugin::Item GetItemObstacleProfit(EObstacleType Type, std::int32_t Lvl,
                                                         const std::vector<std::string>* AffectedByCoeffs) const;

    // The same for a board obstacle (anything with Lvl, ObstacleType and AffectedByCoeffs).
    template <class O>
    [[nodiscard]] float GetObstalceClearTime(const O& Obstacle) const {
        return GetObstalceClearTime(Obstacle.Lvl, CoefficientList(Obstacle.AffectedByCoeffs));
    }
    // The number's type is a parameter only so that its definition is needed where this is used.
    template <class O, class Number = ZarnPlugin::BigNum>
    [[nodiscard]] std::optional<Number> GetObstacleProfit(const O* Obstacle) const {
        if (!Obstacle) return std::nullopt;
        return GetObstacleProfit(Obstacle->Lvl, CoefficientList(Obstacle->AffectedByCoeffs));
    }
    template <class O>
    [[nodiscard]] std::optional<ZarnPlugin::Item> GetItemObstacleProfit(const O* Obstacle) const {
        if (!Obstacle) return std::nullopt;
        return GetItemObstacleProfit(Obstacle->ObstacleType, Obstacle->Lvl, CoefficientList(Obstacle->AffectedByCoeffs));
    }

    [[nodiscard]] const std::shared_ptr<ZarnPlugin::ItemStore>& GetUserItems() const { return Items; }
    [[nodiscard]] const std::shared_ptr<ZarnPlugin::BigNumStore>& GetUserBigNums() const { return BNums; }

private:
    [[nodiscard]] float ForgeCoef() const;
};

ZARN_FIELDS(GameState, LevelIndex, UnitsInGame, TotalSpawnedUnitsAndLvl, Items, BNums, bRunnnig)

}  // namespace Tolvar
