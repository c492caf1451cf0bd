#include "game/interface/ui_card_view.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/core/extension_methods.h"
#include "framework/items/item_store.h"
#include "framework/locale/locale.h"
#include "game/core/extension_methods.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"
#include "game/interface/ui_level.h"
#include "game/progression/card.h"
#include "game/progression/cards_controller.h"

namespace Tolvar {

using ZarnPlugin::Locale;

namespace {

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t cut; (cut = text.find(by, from)) != std::string::npos; from = cut + 1)
        parts.push_back(text.substr(from, cut - from));
    parts.push_back(text.substr(from));
    return parts;
}

std::int32_t ReadIntOrZero(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void UICardView::SetLocalX(float x) {
    engine::Vector3 p = transform().localPosition;
    p.x = x;
    transform().localPosition = p;
}

void UICardView::InitMyCard(const std::shared_ptr<Card>& card) {
    if (!card) return;
    MyCard = card;
    SetUID(card->UID(), card->Data ? card->Data->Rarity : FCard::ERarity::COMMON);
    if (LevelText) LevelText->text = Locale::GetText("SID_LVL") + std::to_string(card->Lvl);
    if (MainButton) MainButton->SetEnabled(true);
    if (Slider) {
        Slider->SetMaxValue(static_cast<float>(card->CardsAmount.MaxAmount));
        Slider->SetValue(static_cast<float>(card->CardsAmount.Amount));
    }
    if (SliderText)
        SliderText->text = std::to_string(card->CardsAmount.Amount) + "/" + std::to_string(card->CardsAmount.MaxAmount);
    SetCanUpgrade();
}

void UICardView::InitNotFoundCard(const FCard& record) {
    SetUID(record.UID, record.Rarity);
    if (LevelText) LevelText->SetEnabled(false);
    if (Slider) Slider->gameObject().SetActive(false);
    SetActive(NotFoundFrame, true);
    SetActive(LevelFrame, false);
}

void UICardView::SetAsNew(const std::shared_ptr<Card>& card) {
    InitMyCard(card);
    if (Slider) Slider->gameObject().SetActive(true);
    if (LevelText) LevelText->SetEnabled(true);
    transform().localScale = engine::Vector3::one();
    SetActive(NotFoundFrame, false);
    SetActive(LevelFrame, true);
}

void UICardView::InitGiftedCard(const ZarnPlugin::Item& item) {
    if (GiftedAmountText) GiftedAmountText->text = fmt::format("x{0}", item.Amount);
    SetLocalX(OffScreenX);
    auto* cards = GameMode::Exist() ? dynamic_cast<CardsController*>(GameMode::I().CController.Get()) : nullptr;
    std::shared_ptr<Card> card = cards ? cards->GetCardByUID(item.UID) : nullptr;
    if (!card) {
        engine::Debug::LogError(fmt::format("Gifted Card is not in Inv?!{0}", item.UID), this);
        return;
    }
    InitMyCard(card);
    if (GiftedAmountText) {
        if (engine::Transform* holder = GiftedAmountText->transform().parent()) holder->gameObject().SetActive(true);
    }
    if (MainButton) MainButton->SetEnabled(false);
}

void UICardView::InitResource(const ZarnPlugin::Item& item) {
    if (MainImage) StartCoroutine(ZarnPlugin::ExtensionMethods::LoadSprite(MainImage.Get(), item.Type + "/" + item.UID + ".png"));
    if (TitleText) TitleText->text = Locale::GetText("SID_" + item.UID);
    if (GiftedAmountText) GiftedAmountText->text = fmt::format("x{0}", item.Amount);
    SetLocalX(OffScreenX);
}

void UICardView::SetUID(const std::string& uid, FCard::ERarity Rarity) {
    Uid = uid;
    const std::vector<std::string> parts = Split(uid, '_');
    const std::size_t cut = uid.find('_');
    const std::string rest = cut == std::string::npos ? std::string{} : uid.substr(cut + 1);
    if (TitleText) TitleText->text = Locale::GetText("SID_" + parts.front());
    if (TypeText) TypeText->text = Locale::GetText("SID_" + rest);
    ExtensionMethods::LoadSpriteAsync(MainImage.Get(), "Card/" + rest + ".png");
    const auto rarity = static_cast<std::size_t>(Rarity);
    if (RarityOutline && rarity < RarityColors.size()) RarityOutline->effectColor = RarityColors[rarity];
    OrderIdx = static_cast<std::int32_t>(rarity) * 100;
    if (parts.size() >= 4) OrderIdx += ReadIntOrZero(parts.back());
}

bool UICardView::SetCanUpgrade() {
    if (!MyCard) return false;
    const bool bEnough = MyCard->CardsAmount.Amount >= MyCard->CardsAmount.MaxAmount;
    engine::GameObject* upObject = UpAnimator ? &UpAnimator->gameObject() : nullptr;
    if (upObject && bEnough != upObject->activeSelf()) {
        upObject->SetActive(bEnough);
        const std::size_t colour = bEnough ? 0 : 1;
        if (SliderFillImage && colour < SliderUpgradeColors.size()) SliderFillImage->color = SliderUpgradeColors[colour];
        if (UpgradeArrow) UpgradeArrow->gameObject().SetActive(!bEnough);
    }
    const GameMode* mode = GameMode::Exist() ? &GameMode::I() : nullptr;
    const bool bElixir = mode && mode->GState && mode->GState->Items && MyCard->ElixirCost &&
                         mode->GState->Items->Has(*MyCard->ElixirCost);
    const bool bCan = bEnough && bElixir;
    if (UpAnimator) UpAnimator->SetEnabled(bCan);
    return bCan;
}

bool UICardView::bCanUpgrade() const { return UpAnimator && UpAnimator->enabled(); }

void UICardView::DoMove() { engine::DOLocalMoveX(transform(), 0, MoveSec); }

void UICardView::DoHide() { engine::DOLocalMoveX(transform(), -OffScreenX, MoveSec); }

void UICardView::OnCardClick() {
    if (!GameMode::Exist() || !MyCard) return;
    if (auto* hud = dynamic_cast<UILevel*>(GameMode::I().UI.Get())) hud->ShowUpgradeCardPanel(MyCard);
}

}  // namespace Tolvar
