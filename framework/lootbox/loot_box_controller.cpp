/*
 * Runs the player's loot-box slots: it reconciles the saved store with the configured layout,
 * moves boxes from new through idle and opening to ready, and hands out rewards through an event.
 * Progress rests on a box's TimeLabel, from which the tick loop and SpeedUp recompute the elapsed
 * seconds. Load must come first, since the slot actions find no box until PlayerBoxes exists. A
 * change of state raises the update event and is then saved. Handlers may edit the slots, so box
 * pointers must not be trusted across an event.
 */
#include "framework/lootbox/loot_box_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/log.h"
#include "engine/time/clock.h"
#include "framework/gacha/gacha.h"
#include "framework/persistence/persistence.h"

namespace ZarnPlugin {

using engine::DateTime;
using EState = FLootBox::EState;

namespace {

DateTime NowUtc() { return engine::Clock::Current().UtcNow(); }
DateTime NoTime() { return DateTime::MinValue(); }

// Creates missing conditions on the spot, so callers can write to the result without a check.
Item& Conditions(FLootBox& Box) {
    if (!Box.OpenConditions) Box.OpenConditions = Item{};
    return *Box.OpenConditions;
}

std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t ElapsedWholeSeconds(const DateTime& Start, const DateTime& Now) {
    // Rounds to the nearest second, so 59.6 seconds count as 60.
    const float seconds = std::nearbyint(static_cast<float>(Now.SecondsSince(Start)));
    // A clock set back reads as nothing elapsed; a far start as the most an int holds.
    if (!(seconds > 0.f)) return 0;
    // The largest int has no exact float, so the test uses 2^31, which has one. The next float
    // below it, 2147483520, still fits the cast.
    if (seconds >= 2147483648.f) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(seconds);
}

// ---- Start ----

void LootBoxController::BeginPlay() {
    if (Gacha* gacha = GACHA.Get()) gacha->Init(Data ? Data->GACHAData.get() : nullptr);
    Load();
}

void LootBoxController::Load() {
    if (!Data) return;
    const std::vector<std::shared_ptr<FLootBox>>& layout = Data->StoreSettings.Slots;
    auto saved = Persistence::GetEncrypted<std::shared_ptr<FLootBoxStore>>(SaveFileKey);
    // A store with a different number of slots is not adapted: three saved slots against a layout
    // of four lead to a new store, which then overwrites the saved one.
    if (saved && saved->Slots.size() == layout.size()) {
        PlayerBoxes = std::move(saved);
        for (std::size_t i = 0; i < layout.size(); ++i) {
            std::shared_ptr<FLootBox>& mine = PlayerBoxes->Slots[i];
            const FLootBox* layoutBox = layout[i].get();
            if (IsEmpty(layoutBox)) {
                // The layout no longer has a supply box here, so the player's goes; an ordinary
                // box in the slot stays.
                if (mine && mine->IsSupply()) mine = nullptr;
                continue;
            }
            // A layout id without its template changes nothing: the player's box stays.
            const FLootBox* templ = Data->GetBox(layoutBox->UID);
            if (!templ) continue;
            // An empty slot, or one whose layout box is an ordinary one, gets a fresh copy of the
            // template. An ordinary player box in a supply slot matches neither branch and is
            // kept.
            if (!mine || !layoutBox->IsSupply()) {
                mine = std::make_shared<FLootBox>(templ);
            } else if (mine->IsSupply()) {
                // The duration and reward follow the template while progress is kept: 300 of 600
                // seconds becomes 300 of 900 if the template now asks for 900.
                const std::int32_t elapsed = mine->OpenConditions ? mine->OpenConditions->Amount : 0;
                mine->OpenConditions = FLootBox(templ).OpenConditions;
                mine->OpenConditions->Amount = elapsed;
                mine->RewardAmount = templ->RewardAmount;
            }
        }
    } else {
        engine::Debug::LogWarning("Init new Loot boxes store for player!", this);
        PlayerBoxes = std::make_shared<FLootBoxStore>();
        // One slot per layout slot, so the next start finds as many as the layout has.
        for (const auto& layoutBox : layout) {
            const FLootBox* templ = layoutBox && layoutBox->IsSupply() ? Data->GetBox(layoutBox->UID) : nullptr;
            PlayerBoxes->Slots.push_back(templ ? std::make_shared<FLootBox>(templ) : nullptr);
        }
        for (std::size_t i = 0; i < PlayerBoxes->Slots.size(); ++i) {
            FLootBox* box = PlayerBoxes->Slots[i].get();
            if (!box || !box->IsSupply()) continue;
            // SpeedUp ignores a box without a start time, so it needs one first.
            box->TimeLabel = NowUtc();
            // Skips the whole first wait: with 3600 seconds required, the start moves back 3600
            // seconds and the box becomes ready at once.
            SpeedUp(static_cast<int>(i), Conditions(*box).MaxAmount);
        }
    }
    // The limit always comes from the configuration, whatever the saved store held.
    PlayerBoxes->SimultaneousOpeningBoxesCount = Data->StoreSettings.SimultaneousOpeningBoxesCount;
    EventOnInitDone.Raise(*PlayerBoxes);
    for (std::size_t i = 0; i < PlayerBoxes->Slots.size(); ++i) {
        const FLootBox* box = PlayerBoxes->Slots[i].get();
        // Supply boxes wait for nobody to start them. Those already opening or ready are left
        // alone, since StartOpen would reset their progress.
        if (box && box->IsSupply() && (box->State == EState::NONE || box->State == EState::IDLE))
            StartOpen(static_cast<int>(i));
    }
    Save();
}

// ---- Slot actions ----

FLootBox* LootBoxController::SlotBox(int SlotNum) const {
    // Null covers a missing store, a number out of range and a free slot, so callers need a single
    // test.
    if (!PlayerBoxes || SlotNum < 0 || static_cast<std::size_t>(SlotNum) >= PlayerBoxes->Slots.size()) return nullptr;
    return PlayerBoxes->Slots[static_cast<std::size_t>(SlotNum)].get();
}

// Performs whatever step the box's state calls for next; Amount, in seconds, matters only while
// the box is opening.
void LootBoxController::BoxAction(int SlotNum, int Amount) {
    const FLootBox* box = SlotBox(SlotNum);
    if (!box) return;
    switch (box->State) {
        case EState::NEW: SetIdle(SlotNum); break;
        case EState::IDLE: StartOpen(SlotNum); break;
        case EState::OPENING: SpeedUp(SlotNum, Amount); break;
        case EState::READY_TO_OPEN: OpenSlot(SlotNum); break;
        default: break;
    }
}

void LootBoxController::SetIdle(int SlotNum) {
    FLootBox* box = SlotBox(SlotNum);
    if (!box) return;
    box->State = EState::IDLE;
    UpdateEvent();
    Save();
}

void LootBoxController::StartOpen(int SlotNum) {
    FLootBox* box = SlotBox(SlotNum);
    if (!box) {
        engine::Debug::LogError(fmt::format("Unablet o fidn box in slot! {0}", SlotNum), this);
        return;
    }
    // Supply boxes neither count towards the limit nor are held by it. With a limit of 1 and one
    // ordinary box opening, a second ordinary box is refused but a supply box still starts.
    if (!box->IsSupply() && OpeningBoxAmount(true) >= PlayerBoxes->SimultaneousOpeningBoxesCount) {
        engine::Debug::LogError("Simultaneous opening boxes limit reached!", this);
        return;
    }
    box->TimeLabel = NowUtc();
    Conditions(*box).Amount = 0;
    box->State = EState::OPENING;
    UpdateEvent();
    Save();
}

void LootBoxController::UpdateBoxTimer(FLootBox& Box) {
    Item& conditions = Conditions(Box);
    // Derived from the start time instead of counted up, so time spent with the game closed counts
    // as well.
    conditions.Amount = ElapsedWholeSeconds(Box.TimeLabel, NowUtc());
    // Nothing is saved while the box is still waiting; the start time was saved already, and
    // Amount can be worked out from it again.
    if (conditions.Amount < conditions.MaxAmount) return;
    Box.State = EState::READY_TO_OPEN;
    UpdateEvent();
    Save();
}

void LootBoxController::SpeedUp(int SlotNum, int Amount) {
    FLootBox* box = SlotBox(SlotNum);
    if (!box || box->TimeLabel == NoTime()) return;
    // Moving the start is what makes the gain last, because Amount is recomputed from it: a box
    // started 100 seconds ago and sped up by 60 reads 160.
    box->TimeLabel = box->TimeLabel.AddSeconds(-static_cast<double>(Amount));
    UpdateBoxTimer(*box);
    UpdateEvent();
    Save();
}

std::vector<Item> LootBoxController::Draw(const FLootBox& Box, std::int64_t Amount) const {
    const Gacha* gacha = GACHA.Get();
    if (!gacha) return {};
    auto rewards = gacha->OpenBox(Box.GACHAuid, Clamp32(Amount));
    // Without rewards the list is empty, and the callers still raise their event with it.
    return rewards ? std::move(*rewards) : std::vector<Item>{};
}

void LootBoxController::OpenSlot(int SlotNum) {
    FLootBox* box = SlotBox(SlotNum);
    if (!box) return;
    const std::vector<Item> rewards = Draw(*box, box->RewardAmount);
    // A handler may change the slots: the box is reported as it was opened.
    const FLootBox opened = *box;
    EventOnLootBoxOpenReward.Raise(opened, 1, rewards);
    // Fetched again because a handler may have emptied or replaced the slot, which would leave the
    // old pointer dangling.
    box = SlotBox(SlotNum);
    if (!box) return;
    if (!box->IsSupply()) {
        RemoveBoxFromSlot(SlotNum);
        return;
    }
    // An ordinary box is used up by opening, whereas a supply box goes straight into its next
    // wait.
    Conditions(*box).Amount = 0;
    box->TimeLabel = NoTime();
    box->State = EState::IDLE;
    StartOpen(SlotNum);
}

void LootBoxController::OpenBox(const FLootBox* BoxToOpen, int Amount) {
    if (!BoxToOpen) return;
    // Copied because the pointer may lead into a slot that a handler changes during the event.
    const FLootBox box = *BoxToOpen;
    // Widened before multiplying: 100000 boxes of 50000 rewards make 5000000000, which would
    // overflow an int; Draw then caps the count at the int maximum.
    const std::vector<Item> rewards = Draw(box, static_cast<std::int64_t>(Amount) * box.RewardAmount);
    EventOnLootBoxOpenReward.Raise(box, Amount, rewards);
}

int LootBoxController::AddBox(const std::string& NewBoxUID) {
    const FLootBox* templ = Data ? Data->GetBox(NewBoxUID) : nullptr;
    if (!templ) {
        engine::Debug::LogError("Unable to find loot box by UID: " + NewBoxUID, this);
        return -1;
    }
    // Also negative when there is no store, so PlayerBoxes can be used freely below.
    const int slot = FreeSlotIndex();
    if (slot < 0) {
        engine::Debug::LogError("There is no free slot!", this);
        return -1;
    }
    // The slot gets its own copy, so its state and timer never touch the shared template.
    auto box = std::make_shared<FLootBox>(templ);
    box->State = EState::NEW;
    PlayerBoxes->Slots[static_cast<std::size_t>(slot)] = std::move(box);
    UpdateEvent();
    Save();
    return slot;
}

void LootBoxController::RemoveBoxFromSlot(int SlotNum) {
    if (!SlotBox(SlotNum)) return;
    PlayerBoxes->Slots[static_cast<std::size_t>(SlotNum)] = nullptr;
    UpdateEvent();
    Save();
}

// ---- Queries ----

std::shared_ptr<FLootBox> LootBoxController::GetMyBox(int SlotNum) const {
    // A bad number is logged, but a free slot quietly returns null. The caller shares ownership of
    // the box, so it survives its removal from the slot.
    if (!PlayerBoxes || SlotNum < 0 || static_cast<std::size_t>(SlotNum) >= PlayerBoxes->Slots.size()) {
        engine::Debug::LogError("GetMyBox -> Bad Parameters!", this);
        return nullptr;
    }
    return PlayerBoxes->Slots[static_cast<std::size_t>(SlotNum)];
}

int LootBoxController::FreeSlotIndex() const {
    if (!PlayerBoxes) return -1;
    for (std::size_t i = 0; i < PlayerBoxes->Slots.size(); ++i)
        if (IsEmpty(PlayerBoxes->Slots[i])) return static_cast<int>(i);
    return -1;
}

int LootBoxController::FreeSlotsAmount() const {
    if (!PlayerBoxes) return 0;
    return static_cast<int>(std::count_if(PlayerBoxes->Slots.begin(), PlayerBoxes->Slots.end(),
                                          [](const std::shared_ptr<FLootBox>& box) { return IsEmpty(box); }));
}

int LootBoxController::OpeningBoxAmount(bool bExceptSupply) const {
    if (!PlayerBoxes) return 0;
    return static_cast<int>(std::count_if(PlayerBoxes->Slots.begin(), PlayerBoxes->Slots.end(), [&](const auto& box) {
        return box && box->State == EState::OPENING && !(bExceptSupply && box->IsSupply());
    }));
}

bool LootBoxController::OpeningLimitReached() const {
    return PlayerBoxes && OpeningBoxAmount(true) >= PlayerBoxes->SimultaneousOpeningBoxesCount;
}

void LootBoxController::Save() { Persistence::SaveEncrypted(SaveFileKey, PlayerBoxes); }

void LootBoxController::UpdateEvent() {
    if (PlayerBoxes) EventOnUpdate.Raise(*PlayerBoxes);
}

// ---- Timer ----

void LootBoxController::ToggleTickCoroutine(bool bNewTickFlag) {
    const bool bRunning = TickCoroutine.IsRunning();
    if (bNewTickFlag) {
        // A second loop would overwrite the handle of the first, which could then no longer be
        // stopped from here.
        if (bRunning) {
            engine::Debug::LogError("Tick Coroutine is already running!", this);
            return;
        }
        TickCoroutine = StartCoroutine(TickLoop());
        return;
    }
    if (!bRunning) {
        engine::Debug::LogError("Unable to stop coroutine: Tick Coroutine is not running!", this);
        return;
    }
    StopCoroutine(TickCoroutine);
    TickCoroutine = {};
}

engine::Routine LootBoxController::TickLoop() {
    // An inactive object ends the loop for good rather than pausing it; ToggleTickCoroutine(true)
    // has to start it again.
    while (gameObject().activeInHierarchy()) {
        if (PlayerBoxes) {
            // By index: a box that becomes ready raises the update, whose handlers may edit slots.
            for (std::size_t i = 0; PlayerBoxes && i < PlayerBoxes->Slots.size(); ++i) {
                // The copied pointer keeps the box alive even if a handler clears its slot during
                // the update.
                const std::shared_ptr<FLootBox> box = PlayerBoxes->Slots[i];
                if (box && box->State == EState::OPENING) UpdateBoxTimer(*box);
            }
        }
        // The interval affects how soon a finished box is noticed, not the time measured.
        co_await engine::WaitForSeconds{1.f};
    }
}

void LootBoxController::OnDestroy() {
    // Stops the loop directly, since ToggleTickCoroutine(false) would log an error when none is
    // running.
    if (TickCoroutine.IsRunning()) StopCoroutine(TickCoroutine);
}

}  // namespace ZarnPlugin
