#pragma once
// UICardView: the one widget that shows a card everywhere: the collection (owned, with its level
// and copies, or a silhouette not yet found), the upgrade pop-ups, the success and new-card
// panels, and the rewards of an opened box (a card or a resource with its amount).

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

class UICardView final : public engine::Component {
public:
    static constexpr float OffScreenX = 960;
    static constexpr float MoveSec = 0.3f;

    engine::Ref<engine::Image> MainImage;
    engine::Ref<engine::Outline> RarityOutline;
    engine::Ref<engine::Button> MainButton;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> SliderText;
    engine::Ref<engine::Slider> Slider;
    engine::Ref<engine::Image> SliderFillImage;
    engine::Ref<engine::Text> GiftedAmountText;
    engine::Ref<engine::Text> TypeText;  // optional
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::GameObject> LevelFrame;
    engine::Ref<engine::GameObject> NotFoundFrame;
    engine::Ref<engine::Animator> UpAnimator;
    engine::Ref<engine::Image> UpgradeArrow;
    std::vector<engine::Color> RarityColors;         // by rarity number
    std::vector<engine::Color> TextRarityColors;     // authored, unused
    std::vector<engine::Color> SliderUpgradeColors;  // 0 enough copies, 1 lacking
    std::shared_ptr<Card> MyCard;
    std::int32_t OrderIdx = 0;

    [[nodiscard]] const std::string& UID() const { return CardUID; }

    void InitMyCard(const std::shared_ptr<Card>& card);
    void InitNotFoundCard(const FCard& record);
    void SetAsNew(const std::shared_ptr<Card>& card);
    void UpdateCard(const std::shared_ptr<Card>& card) { InitMyCard(card); }
    void InitGiftedCard(const ZarnPlugin::Item& item);
    void InitResource(const ZarnPlugin::Item& item);
    void SetUID(const std::string& uid, FCard::ERarity Rarity);
    // Refreshes the can-upgrade look; true when the card can be upgraded right now.
    bool SetCanUpgrade();
    [[nodiscard]] bool bCanUpgrade() const;
    void DoMove();
    void DoHide();
    void OnCardClick();

private:
    void ShowFoundFrames(bool bFound);

    std::string CardUID;
};

}  // namespace Tolvar
