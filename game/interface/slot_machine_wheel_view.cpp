/*
 * Slides a reel's rect downward past a strip of icon cells and lifts the cells that drop below the
 * window. Preload builds the strip and must come before a spin. ShowReward turns an icon id into
 * an index, SpinTravel turns that into a distance, and one tween covers it while culled cells call
 * KeepEndless. CurrentIndex carries the stopping place from one spin to the next. Enabling the
 * object hooks up the cells' cull events and, if no layout or spin is in force, lays the strip out
 * on a random icon.
 */
#include "game/interface/slot_machine_wheel_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/interface/slot_machine_reward_view.h"
#include "game/progression/slot_machine.h"

namespace Tolvar {

namespace {

std::int32_t Count(const std::vector<std::string>& strip) { return static_cast<std::int32_t>(strip.size()); }

}  // namespace

float SlotMachineWheelView::SpinTravel(std::int32_t StripLength, std::int32_t CurrentIdx, std::int32_t NeedIdx,
                                       std::int32_t NumSpins) {
    std::int32_t steps = 0;
    // The reel turns one way only, so a target behind the current cell is reached by wrapping.
    // With 5 cells, going from 3 to 1 takes 1 - 3 + 5 = 3 steps; with 6 spins the travel is 5 ×
    // 196 × 6 + 3 × 196 = 6468.
    if (NeedIdx != CurrentIdx) steps = NeedIdx - CurrentIdx + (CurrentIdx >= NeedIdx ? StripLength : 0);
    return static_cast<float>(StripLength) * REW_SIZE * static_cast<float>(NumSpins) + static_cast<float>(steps) * REW_SIZE;
}

void SlotMachineWheelView::Preload(std::int32_t InIndex, const SlotMachine* SM,
                                   std::function<void()> SpeenCompleteCallback) {
    Index = InIndex;
    SpinCompleteCallback = std::move(SpeenCompleteCallback);
    RT = engine::AsRect(gameObject());
    CreateRewards(SM);
}

void SlotMachineWheelView::CreateRewards(const SlotMachine* SM) {
    if (!SM) return;
    for (std::size_t k = 0; k < SM->SMIcons.size(); ++k) {
        const std::string& id = SM->SMIcons[k];
        RewardsElements.push_back(id);
        engine::GameObject* made = engine::Assets::Instantiate(SlotMachineRewardViewPrefab, &transform());
        auto* cell = made ? made->GetComponent<SlotMachineRewardView>() : nullptr;
        if (!cell) {
            engine::Debug::LogError("The reel's icon template has no SlotMachineRewardView", this);
            continue;
        }
        cell->Init(static_cast<std::int32_t>(k), id);
        RewardViews.emplace_back(cell);
    }
    // This waits until the whole strip exists, because the first cell's neighbour is the last
    // child. The index here is the child's place under the reel.
    for (int c = 0; c < transform().childCount(); ++c)
        if (auto* cell = transform().GetChild(c)->GetComponent<SlotMachineRewardView>()) cell->SetNextRewardView(c);
}

// An id that occurs twice on the strip stops at its first place. When no spin is possible, the
// reel jumps without waiting for DelaySec and still reports completion, so the caller is not left
// waiting.
engine::Routine SlotMachineWheelView::ShowReward(std::string IconID, float DelaySec) {
    const engine::Ref<SlotMachineWheelView> self(this);
    const std::int32_t length = Count(RewardsElements);
    const auto found = std::find(RewardsElements.begin(), RewardsElements.end(), IconID);
    std::int32_t NeedIndex = static_cast<std::int32_t>(found - RewardsElements.begin());
    if (found == RewardsElements.end()) {
        engine::Debug::LogError("Wrong Icon ID " + IconID, this);
        // Stop on whatever the window shows: the spin must still end.
        NeedIndex = std::clamp(CurrentIndex, 0, std::max(0, length - 1));
    }
    if (SPIN_TIME <= 0 || length == 0 || !RT) {
        if (length > 0) ShowRewardImmediately(NeedIndex);
        OnSpinComplete();
        co_return;
    }
    if (DelaySec > 0) co_await engine::WaitForSeconds{DelaySec};
    // The reel can be destroyed during the delay, so members are touched again only after this
    // check.
    if (!self || !RT) co_return;

    RotationType = 0;
    const float travel = SpinTravel(length, CurrentIndex, NeedIndex, NUM_SPINS);
    // The random extra makes a default spin last 2.3 to 2.8 s, so reels started together tend to
    // stop one after another.
    const float duration = SPIN_TIME + engine::Random::Range(0.5f, 1.f);
    SpinTween = engine::DOAnchorPosY(*RT, RT->anchoredPosition.y - travel, duration);
    if (!RotationEases.empty()) SpinTween.SetEase(RotationEases[0]);
    SpinTween.OnComplete([self] {
        if (self) self->OnSpinComplete();
    });
    // This names the target while the tween is still running; the next spin counts its travel from
    // here.
    CurrentIndex = NeedIndex;
}

void SlotMachineWheelView::ShowRewardImmediately(std::int32_t Idx) {
    bSpinning = true;
    const std::int32_t length = Count(RewardsElements);
    if (length == 0 || RewardViews.empty()) return;
    // An index outside the strip, such as the -1 from EnableRewardViews, means a random icon.
    if (Idx < 0 || Idx >= length) Idx = engine::Random::Range(0, length);
    if (RT) RT->anchoredPosition = {RT->anchoredPosition.x, 0};
    const auto place = [this](std::int32_t cell, float y) {
        if (cell < 0 || cell >= static_cast<std::int32_t>(RewardViews.size())) return;
        if (auto* view = RewardViews[static_cast<std::size_t>(cell)].Get(); view && view->RT)
            view->RT->anchoredPosition = {0, y};
    };
    float y = 0;
    // The strip is laid out again from the chosen cell upward. With 5 cells and Idx 2, cells 2, 3,
    // 4, 0, 1 go to 0, 196, 392, 588, 784; cell 1 is then moved to -196.
    for (std::int32_t c = Idx; c < length; ++c, y += REW_SIZE) place(c, y);
    for (std::int32_t c = 0; c < Idx; ++c, y += REW_SIZE) place(c, y);
    place(Idx == 0 ? length - 1 : Idx - 1, -REW_SIZE);  // the neighbour below the window
    CurrentIndex = Idx;
}

void SlotMachineWheelView::OnSpinComplete() {
    // The callback runs before the flag drops, so code it calls still sees the old bSpinning.
    if (SpinCompleteCallback) SpinCompleteCallback();
    bSpinning = false;
}

engine::Routine SlotMachineWheelView::EnableRewardViews() {
    co_await engine::NextFrame{};
    // A reel still turning keeps its place; any other is seen from its start.
    if (RT && !SpinTween.IsActive()) RT->anchoredPosition = {RT->anchoredPosition.x, 0};
    for (const auto& cell : RewardViews)
        if (cell) cell->SibscribeCullStateEvent(true);
    // After a finished spin the reset to 0 above has broken the match between the reel and its
    // cells, so they are laid out afresh. While bSpinning is set, the layout made for position 0
    // still holds.
    if (!bSpinning && !SpinTween.IsActive()) ShowRewardImmediately(-1);
}

void SlotMachineWheelView::DisableRewardViews() {
    for (const auto& cell : RewardViews)
        if (cell) cell->SibscribeCullStateEvent(false);
}

void SlotMachineWheelView::OnEnable() { StartCoroutine(EnableRewardViews()); }

void SlotMachineWheelView::OnDestroy() {
    DisableRewardViews();
    // A live tween would go on driving the rect of a destroyed reel.
    if (SpinTween.IsActive()) SpinTween.Kill();
}

float SlotMachineWheelView::WindowHeight() const {
    const engine::GameObject* parent = gameObject().parent();
    const engine::RectTransform* window = parent ? engine::AsRect(*parent) : nullptr;
    const float height = window ? window->rect().height : REW_SIZE;
    // Without a usable parent rect the window counts as one cell high, which keeps the limit in
    // KeepEndless finite.
    return std::isfinite(height) && height > 0 ? height : REW_SIZE;
}

void SlotMachineWheelView::KeepEndless() {
    if (!RT) return;
    const float strip = static_cast<float>(RewardViews.size()) * REW_SIZE;
    if (!(strip > 0)) return;
    // Cells are centred on the window's centre when the reel is at rest.
    const float below = -(WindowHeight() + REW_SIZE) * 0.5f;
    const float reelY = RT->anchoredPosition.y;
    for (const auto& ref : RewardViews) {
        SlotMachineRewardView* cell = ref.Get();
        if (!cell || !cell->RT) continue;
        const float at = reelY + cell->RT->anchoredPosition.y;
        // The limit is where a cell's top edge meets the window's bottom: for a window 588 high it
        // is -(588 + 196) / 2 = -392. Cells above it stay put.
        if (!std::isfinite(at) || at > below) continue;
        // One lift covers any distance. With a strip of 980 and a limit of -392, a cell at -1400
        // gets floor(1008 / 980) + 1 = 2 strips and lands at 560; a cell exactly on the limit gets
        // 1.
        const float strips = std::floor((below - at) / strip) + 1;
        cell->RT->anchoredPosition.y += strips * strip;
    }
}

}  // namespace Tolvar
