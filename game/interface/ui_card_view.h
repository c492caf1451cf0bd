#pragma once
// UICardView: the one widget that shows a card everywhere (collection, pop-ups, reward screens):
// its picture, name and rarity, its level, the copies held towards the next level, and whether
// it can be upgraded now. On a reward screen it also shows a resource with its amount.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/items/item.h"
#include "game/progression/f_card.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Outline;
class Slider;
class Text;
}  // namespace engine

namespace Tolvar {

class Card;

class UICardView : public engine::Component {
public:
    static constexpr float OffScreenX = 960;  // where a reward view waits before it slides in
    static constexpr float MoveSec = 0.3f;

    engine::Ref<engine::Image> MainImage;
    engine::Ref<engine::Outline> RarityOutline;
    engine::Ref<engine::Button> MainButton;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> SliderText;
    engine::Ref<engine::Slider> Slider;
    engine::Ref<engine::Image> SliderFillImage;
    engine::Ref<engine::Text> GiftedAmountText;
    engine::Ref<engine::Text> TypeText;  // may be unset
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::GameObject> LevelFrame;
    engine::Ref<engine::GameObject> NotFoundFrame;
    engine::Ref<engine::Animator> UpAnimator;
    engine::Ref<engine::Image> UpgradeArrow;
    std::vector<engine::Color> RarityColors;
    std::vector<engine::Color> TextRarityColors;  // not used
    std::vector<engine::Color> SliderUpgradeColors;  // 0 enough copies, 1 lacking
    std::shared_ptr<Card> MyCard;
    std::int32_t OrderIdx = 0;

    [[nodiscard]] const std::string& UID() const noexcept { return Uid; }

    void InitMyCard(const std::shared_ptr<Card>& card);
    void InitNotFoundCard(const FCard& record);
    void SetAsNew(const std::shared_ptr<Card>& card);
    void UpdateCard(const std::shared_ptr<Card>& card) { InitMyCard(card); }
    void InitGiftedCard(const ZarnPlugin::Item& item);
    void InitResource(const ZarnPlugin::Item& item);
    void SetUID(const std::string& uid, FCard::ERarity Rarity);
    bool SetCanUpgrade();
    [[nodiscard]] bool bCanUpgrade() const;
    void DoMove();
    void DoHide();
    void OnCardClick();

private:
    void SetLocalX(float x);
    std::string Uid;
};

}  // namespace Tolvar
