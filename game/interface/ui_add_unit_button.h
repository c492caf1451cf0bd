#pragma once
// UIAddUnitButton: the HUD button that buys a unit for soft currency. It shows the price and the
// level of the next unit, looks active only while the player can pay, and tells its listeners
// every time it checks.

#include <gmpxx.h>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/event.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Tolvar {

class UIButtonState;

class UIAddUnitButton : public engine::Component {
public:
    using OnButtonUpdate = engine::Event<bool>;

    OnButtonUpdate EventOnButtonUpdate;
    engine::Ref<engine::Button> MyButton;
    engine::Ref<engine::Text> Cost;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<Tolvar::UIButtonState> UIButtonState;
    mpz_class CurrentCost;

    void Awake() override;
    void OnDestroy() override;

    void BeginPlay();
    // The price and level of the next unit have moved on.
    void OnNewUnitAdded();
    void UpdateButton(const mpz_class& UserSoftAmount);
    void OnButtonClick();
};

}  // namespace Tolvar
