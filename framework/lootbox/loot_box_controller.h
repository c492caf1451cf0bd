#pragma once
// LootBoxController: the player's row of loot-box slots. Boxes arrive NEW, are tapped to IDLE,
// open over wall-clock time (a limited number at once; supply boxes apart), are sped up, and
// once ready are opened for their rewards. The slots are saved scrambled after every change.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/event.h"
#include "engine/routine/routine.h"
#include "framework/items/item.h"
#include "framework/lootbox/f_loot_box.h"
#include "framework/lootbox/loot_box_config_so.h"

namespace ZarnPlugin {

class Gacha;

class LootBoxController : public engine::Component {
public:
    using OnLootBoxUpdate = engine::Event<const FLootBoxStore&>;
    using OnLootBoxReward = engine::Event<const FLootBox&, int, const std::vector<Item>&>;

    std::shared_ptr<LootBoxConfigSO> Data;
    std::shared_ptr<FLootBoxStore> PlayerBoxes;
    engine::Ref<Gacha> GACHA;
    OnLootBoxUpdate EventOnInitDone;
    OnLootBoxUpdate EventOnUpdate;
    OnLootBoxReward EventOnLootBoxOpenReward;

    void BeginPlay();
    // The one action on a slot, by its box's state.
    void BoxAction(int SlotNum, int Amount = 100);
    void StartOpen(int SlotNum);
    void SpeedUp(int SlotNum, int Amount);
    void OpenSlot(int SlotNum);
    // The slot the new box went to, or -1.
    int AddBox(const std::string& NewBoxUID);
    void OpenBox(const FLootBox* BoxToOpen, int Amount = 1);
    void RemoveBoxFromSlot(int SlotNum);
    [[nodiscard]] std::shared_ptr<FLootBox> GetMyBox(int SlotNum) const;
    // Both count a slot as free when it holds no box by IsEmpty.
    [[nodiscard]] int FreeSlotIndex() const;
    [[nodiscard]] int FreeSlotsAmount() const;
    [[nodiscard]] int OpeningBoxAmount(bool bExceptSupply = true) const;
    [[nodiscard]] bool OpeningLimitReached() const;
    void Save();
    void ToggleTickCoroutine(bool bNewTickFlag);

    void OnDestroy() override;

private:
    static constexpr const char* SaveFileKey = "LootBoxesKey";

    void SetIdle(int SlotNum);
    void Load();
    void UpdateBoxTimer(FLootBox& Box);
    void UpdateEvent();
    engine::Routine TickLoop();
    [[nodiscard]] FLootBox* SlotBox(int SlotNum) const;
    [[nodiscard]] std::vector<Item> Draw(const FLootBox& Box, std::int64_t Amount) const;

    engine::Coroutine TickCoroutine;
};

// Whole seconds from Start to Now, ties to even, held within 0 .. INT32_MAX.
std::int32_t ElapsedWholeSeconds(const engine::DateTime& Start, const engine::DateTime& Now);

}  // namespace ZarnPlugin
