#pragma once
// UIGiftForAdPanel: offers what a gift holds (soft currency, a unit, a bomb, a resource or
// time) for a rewarded advertisement. It is visible from its instantiation; the gift is given
// only when the advertisement ends with its reward, and the panel closes after any ending.

#include <optional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/items/item.h"
#include "framework/numbers/big_num.h"
#include "game/interface/ui_level_panels.h"
#include "game/interface/ui_panel_pop_up.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Tolvar {

class UIGiftForAdPanel final : public UIPanelPopUp, public IUIGiftForAdPanel {
public:
    static constexpr const char* PlacementPrefix = "ad_gift_";
    static constexpr const char* UnitVisualAddress = "Assets/_Tolvar/Prefabs/Units/UnitVisual_{0}.prefab";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::GameObject> ObjectsPart;
    engine::Ref<engine::Transform> UnitsParent;
    engine::Ref<engine::Text> AmountText;
    engine::Ref<engine::GameObject> ImagesPart;
    engine::Ref<engine::Image> MainImage;
    engine::Ref<engine::Button> AdsButton;
    ZarnPlugin::Item Item;
    std::optional<ZarnPlugin::BigNum> BigNum;  // set for a soft-currency gift
    engine::Vector3 Pos;

    void Init(const ZarnPlugin::Item* GiftItem, const ZarnPlugin::BigNum* SoftProfit, engine::Vector3 Position) override;
    void InitSoftProfit(const ZarnPlugin::BigNum& SoftProfit);
    void CreateUnit();
    void CreateResImage();
    void OnAdButtonClick();
    void OnFinishAds(bool bSuccess);
    void OnAdsCancelled();
    void Close() override;

    [[nodiscard]] std::string Placement() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    void SetParts(bool bObjects);
};

}  // namespace Tolvar
