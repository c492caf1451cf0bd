#pragma once
// UIAdChestView: the free timed box on the HUD. While the box fills it shows the time left and
// beside it the advertisement box's offer with its own cooldown; once ready it pulses with an
// "open" label. A tap opens the ready box, plays the advertisement that opens the
// advertisement box, or shows what the free box holds.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/connection.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "framework/lootbox/f_loot_box.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Tolvar {

class UserBoxTimer;

class UIAdChestView final : public engine::Component {
public:
    static constexpr const char* AdPlacement = "Lootbox";
    static constexpr float CountdownStepSec = 1.f;
    static constexpr float PulseScale = 1.08f;
    static constexpr float PulseHalfSec = 0.45f;

    engine::Ref<engine::Button> BoxButton;
    engine::Ref<engine::GameObject> TimerTexts;
    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::GameObject> OpenText;
    engine::Ref<engine::GameObject> AdsView;
    engine::Ref<engine::Text> AdsText;
    engine::Ref<engine::Animator> CanTake_Animator;
    engine::Ref<engine::Image> FrameImage;
    std::vector<engine::Color> ColorsPalette;  // [0] something to take, [1] nothing
    std::shared_ptr<ZarnPlugin::FLootBox> MyBox;
    bool bCanPlayAds = false;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnBoxUpdated(const std::shared_ptr<ZarnPlugin::FLootBox>& Box);
    void OnBoxClick();
    void TryShowAds();
    void OnFinishAds(bool Success);
    void OnAdDismissed();
    void Unsubscribe();
    void ToggleCanTakeIndication(bool bCanTake);

private:
    [[nodiscard]] static UserBoxTimer* Timer();
    engine::Routine CountdownRoutine();
    // Until the level's box timer has its box, then the view shows it.
    engine::Routine WaitForTheBox();

    engine::Coroutine Countdown;
    engine::Coroutine Waiting;
    engine::ScopedConnection BoxEvents;
};

}  // namespace Tolvar
