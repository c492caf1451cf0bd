#pragma once
// UILootboxOpenPanel: stages the opening of a box whose rewards are already in the player's
// stores. The box shows with its name; the first tap plays the opening; each further tap slides
// the next reward in, with a counter of rewards left; one more gathers them all into a grid, and
// the last tap closes the panel. After a completed level that close ends the level.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/connection.h"
#include "engine/core/object.h"
#include "framework/items/item.h"
#include "game/interface/ui_level_panels.h"
#include "game/interface/ui_panel_big.h"

namespace engine {
class Animator;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Tolvar {

class UIAnimationEvent;
class UICardView;

class UILootboxOpenPanel final : public UIPanelBig, public IUILootboxOpenPanel {
public:
    static constexpr float NameFadeSec = 0.4f;
    static constexpr float BoxMoveSec = 0.2f;
    static constexpr float SlideSec = 0.3f;
    static constexpr float GoneX = -960;
    static constexpr float GridFadeSec = 0.5f;

    engine::Ref<engine::Image> LootboxImage;
    engine::Ref<engine::Text> CardsAmountText;
    engine::Ref<engine::Text> LootboxNameText;
    engine::Ref<engine::Animator> LootboxAnimator;
    engine::Prefab UICardViewPrefab;
    engine::Prefab UIResViewPrefab;
    engine::Ref<engine::Transform> CardsGridParent;  // carries the grid's canvas group
    engine::Ref<engine::Transform> CardsOffsetParent;
    engine::Ref<Tolvar::UIAnimationEvent> UIAnimationEvent;
    std::int32_t Step = 0;
    std::int32_t Amount = 0;
    std::int32_t Index = 0;
    bool bLocked = false;
    engine::Ref<UICardView> ActiveCardView;
    engine::Ref<UICardView> NextCardView;

    void Init(const std::string& UID, const std::vector<ZarnPlugin::Item>& Reward) override;
    void OnOverlayClick();
    void OnAnimationComplete();
    void ChangeCard();
    void EnableTouch();
    void Close() override;

    void OnDestroy() override;

private:
    void ShowRewardsGrid();
    void SetInnerInteractable(bool on);
    engine::ScopedConnection AnimationRelay;
};

}  // namespace Tolvar
