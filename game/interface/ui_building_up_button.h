#pragma once
// UIBuildingUPButton: a building's level-up button. It shows the bulk offer (cost, levels it
// buys), the level, and two sliders over the current ten levels: where the building stands and
// how far the offer reaches. Its look follows whether the player can pay.

#include <gmpxx.h>

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/connection.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace ZarnPlugin {
struct BigNum;
class BigNumStore;
}  // namespace ZarnPlugin

namespace Tolvar {

class Building;
class UIButtonState;

class UIBuildingUPButton : public engine::Component {
public:
    static constexpr float SliderLevels = 10;

    engine::Ref<engine::Text> Cost;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> CanAddLevelsText;
    engine::Ref<engine::Slider> Slider;
    engine::Ref<engine::Slider> HelperSlider;
    engine::Ref<Tolvar::UIButtonState> UIButtonState;
    engine::Ref<Building> MyBuilding;
    engine::Ref<engine::Button> MyButton;
    mpz_class UpCost;
    std::string Lvl;

    void BeginPlay(Building* MyBuildingToSet);
    void OnBuildingUpdate();
    void OnButtonClick();
    void SetButtonInteractable(bool bInteractable);

    void OnDestroy() override;

    void BNums_EventOnBigNumChange(const std::shared_ptr<ZarnPlugin::BigNum>& Current, const ZarnPlugin::BigNum& Delta);

private:
    void ToggleStoreSubscription(bool on);
    void ShowHelperSlider(bool on);

    engine::ScopedConnection StoreEvents;
};

}  // namespace Tolvar
