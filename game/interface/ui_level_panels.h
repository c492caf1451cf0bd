#pragma once
// What the HUD asks of the panels it opens. A panel's class derives from its interface next to
// its panel base; the HUD tests an arrived panel for the interface before it hands over the
// opener's arguments, so an asset of another kind is left as it was instantiated.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "framework/items/item.h"

namespace ZarnPlugin {
struct BigNum;
}

namespace engine {
class ScrollRect;
class Transform;
}  // namespace engine

namespace Tolvar {

class Card;
class Mine;
class UISlotMachineView;

// ---- Panels spawned from asset references ----

class IUILootboxOpenPanel {
public:
    virtual ~IUILootboxOpenPanel() = default;
    virtual void Init(const std::string& uid, const std::vector<ZarnPlugin::Item>& Reward) = 0;
};

class IUINextMinePanel {
public:
    virtual ~IUINextMinePanel() = default;
    virtual void Init() = 0;
};

class IUICardUpgradePopupPanel {
public:
    virtual ~IUICardUpgradePopupPanel() = default;
    virtual void Init(const std::shared_ptr<Card>& MyCard, bool bShowDescription) = 0;
};

class IUINewCardPanel {
public:
    virtual ~IUINewCardPanel() = default;
    virtual void Init(const ZarnPlugin::Item& item) = 0;
};

class IUIMineUpgradePopupPanel {
public:
    virtual ~IUIMineUpgradePopupPanel() = default;
    virtual void Init(Mine& mine) = 0;
};

class IUINotEnoughRessPanel {
public:
    virtual ~IUINotEnoughRessPanel() = default;
    virtual void Init(std::int32_t Elixir, std::int32_t Cards, std::int32_t Hard, std::function<void()> OnActionClick) = 0;
};

class IUIBoxInfoPanel {
public:
    virtual ~IUIBoxInfoPanel() = default;
    virtual void Init(const std::string& MultiBoxUID, std::function<void()> OnOkClick, const ZarnPlugin::Item* HardPrice,
                      const std::string& Info) = 0;
};

class IUITimeSkipPanel {
public:
    virtual ~IUITimeSkipPanel() = default;
    virtual void Init(const ZarnPlugin::BigNum& Profit, std::int32_t Seconds) = 0;
};

class IUIBoostPanel {
public:
    virtual ~IUIBoostPanel() = default;
    virtual void Init() = 0;
};

class IUIGiftForAdPanel {
public:
    virtual ~IUIGiftForAdPanel() = default;
    // One of the two is set: a gift item, or a soft amount.
    virtual void Init(const ZarnPlugin::Item* GiftItem, const ZarnPlugin::BigNum* SoftProfit,
                      engine::Vector3 Position) = 0;
};

class IUIUpgradedPanel {
public:
    virtual ~IUIUpgradedPanel() = default;
    virtual void Init(const std::shared_ptr<Card>& MyCard, float OldCoeff) = 0;
};

// ---- Panels and parts that live in the scene ----

class IUIWelcomeBackPanel {
public:
    virtual ~IUIWelcomeBackPanel() = default;
    virtual void Init(const ZarnPlugin::BigNum& OfflineProfit, std::int32_t OfflineSec) = 0;
};

class IUISlotMachinePanel {
public:
    virtual ~IUISlotMachinePanel() = default;
    virtual void Preload() = 0;
    virtual void ShowPanel() = 0;
    // The machine whose finished spins the game mode pays; null when the panel has none.
    [[nodiscard]] virtual UISlotMachineView* GetSlotMachineView() { return nullptr; }
};

class IUIShopPanel {
public:
    virtual ~IUIShopPanel() = default;
    virtual void Preload() = 0;
    virtual void Show() = 0;
    // The list the HUD rolls back to the top when it opens the shop; null when there is none.
    [[nodiscard]] virtual engine::ScrollRect* ScrollView() = 0;
};

class IUICardsPanel {
public:
    virtual ~IUICardsPanel() = default;
    virtual void Preload() = 0;
    virtual void ShowPanel() = 0;
};

class IUILowerButtons {
public:
    virtual ~IUILowerButtons() = default;
    virtual void BeginPlay() = 0;
};

class IUIHintRoutine {
public:
    virtual ~IUIHintRoutine() = default;
    virtual void BeginPlay() = 0;
};

}  // namespace Tolvar
