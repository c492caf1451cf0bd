/*
 * Dresses one widget as an owned card, a card not yet found, or a reward. The card paths go
 * through SetUID, which derives the texts, picture, outline colour and sort order from the id and
 * rarity. InitMyCard adds the level and copies, then lets SetCanUpgrade set the upgrade look from
 * the copies held and the elixir in the inventory. Rewards start off to one side, and DoMove and
 * DoHide slide them in and out. A click opens the upgrade panel for the stored card.
 */
#include "game/interface/ui_card_view.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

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
#include "framework/items/item_store.h"
#include "framework/locale/locale.h"
#include "game/core/extension_methods.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"
#include "game/interface/ui_card_links.h"
#include "game/interface/ui_level.h"
#include "game/progression/card.h"
#include "game/progression/cards_controller.h"

namespace Tolvar {

using ZarnPlugin::Item;
using ZarnPlugin::Locale;

namespace {

// A whole number as the text stands, sign allowed and spaces around; nothing else.
std::optional<std::int64_t> ParseWhole(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars accepts a minus sign but not a plus, so a leading plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12" passes, "12a" and an empty text do not. A number beyond
    // 32 bits fails too.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

template <class T>
void SetObjectActive(const engine::Ref<T>& part, bool on) {
    if (part) part->gameObject().SetActive(on);
}

// Null for a negative index or one past the end, so a short colour list leaves the target's colour
// alone.
const engine::Color* ColorAt(const std::vector<engine::Color>& colors, std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(colors.size())) return nullptr;
    return &colors[static_cast<std::size_t>(index)];
}

std::shared_ptr<ZarnPlugin::ItemStore> Inventory() {
    if (!GameMode::Exist() || !GameMode::I().GState) return nullptr;
    return GameMode::I().GState->Items;
}

void SetLocalX(engine::Transform& t, float x) { t.localPosition.x = x; }

}  // namespace

void UICardView::InitMyCard(const std::shared_ptr<Card>& card) {
    MyCard = card;
    // The pointer is stored even when null, which also makes a click do nothing; what the view
    // already shows is left in place.
    if (!card || !card->Data) return;
    SetUID(card->UID(), card->Data->Rarity);
    if (LevelText) LevelText->text = Locale::GetText("SID_LVL") + std::to_string(card->Lvl);
    if (MainButton) MainButton->interactable = true;
    const Item& copies = card->CardsAmount;
    if (Slider) {
        // A negative maximum is raised to 0, so the slider never gets a range that runs backwards.
        Slider->SetMaxValue(static_cast<float>(std::max(0, copies.MaxAmount)));
        Slider->SetValue(static_cast<float>(copies.Amount));
    }
    if (SliderText) SliderText->text = fmt::format("{0}/{1}", copies.Amount, copies.MaxAmount);
    SetCanUpgrade();
}

// Hides the level and the slider, which InitMyCard does not bring back; a view dressed here needs
// SetAsNew once its card is won.
void UICardView::InitNotFoundCard(const FCard& record) {
    SetUID(record.UID, record.Rarity);
    if (LevelText) LevelText->SetEnabled(false);
    SetObjectActive(Slider, false);
    ShowFoundFrames(false);
}

void UICardView::SetAsNew(const std::shared_ptr<Card>& card) {
    InitMyCard(card);
    SetObjectActive(Slider, true);
    if (LevelText) LevelText->SetEnabled(true);
    transform().localScale = engine::Vector3::one();
    ShowFoundFrames(true);
}

void UICardView::ShowFoundFrames(bool bFound) {
    SetActive(NotFoundFrame, !bFound);
    SetActive(LevelFrame, bFound);
}

void UICardView::InitGiftedCard(const Item& item) {
    if (GiftedAmountText) GiftedAmountText->text = fmt::format("x{0}", item.Amount);
    // Rewards wait at x = 960. DoMove takes them to 0 and DoHide on to -960, so they leave on the
    // side opposite to where they came in. Set before the lookup, so a view whose card is not
    // found waits there too.
    SetLocalX(transform(), OffScreenX);
    const CardsController* cards = LevelCards();
    const std::shared_ptr<Card> card = cards ? cards->GetCardByUID(item.UID) : nullptr;
    if (!card) {
        engine::Debug::LogError("Gifted Card is not in Inv?!" + item.UID, this);
        return;
    }
    InitMyCard(card);
    if (GiftedAmountText)
        if (engine::Transform* holder = GiftedAmountText->transform().parent()) holder->gameObject().SetActive(true);
    // Has to follow InitMyCard, which turns the button on; a reward card is not clickable.
    if (MainButton) MainButton->interactable = false;
}

void UICardView::InitResource(const Item& item) {
    if (MainImage) ExtensionMethods::LoadSpriteAsync(MainImage.Get(), item.Type + "/" + item.UID + ".png");
    if (TitleText) TitleText->text = Locale::GetText("SID_" + item.UID);
    if (GiftedAmountText) GiftedAmountText->text = fmt::format("x{0}", item.Amount);
    SetLocalX(transform(), OffScreenX);
}

void UICardView::SetUID(const std::string& uid, FCard::ERarity Rarity) {
    CardUID = uid;
    // "Profit_Mine_3_COMMON" splits into "Profit" for the title and "Mine_3_COMMON" for the type
    // text and the picture. Without "_", the title takes the whole id and the rest is empty.
    const std::size_t cut = uid.find('_');
    const std::string first = uid.substr(0, cut);
    const std::string rest = cut == std::string::npos ? std::string() : uid.substr(cut + 1);
    if (TitleText) TitleText->text = Locale::GetText("SID_" + first);
    if (TypeText) TypeText->text = Locale::GetText("SID_" + rest);
    if (MainImage) ExtensionMethods::LoadSpriteAsync(MainImage.Get(), "Card/" + rest + ".png");
    const auto rarity = static_cast<std::int64_t>(Rarity);
    if (const engine::Color* color = ColorAt(RarityColors, rarity); color && RarityOutline)
        RarityOutline->effectColor = *color;

    // Sorts by rarity first, then by the number that ends the id, read only when the id has at
    // least three "_". Rarity 2 with an id ending in "_7" gives 207; an ending that is no number,
    // such as "COMMON", adds 0. Numbers from 0 to 99 keep the rarities apart.
    std::int64_t order = rarity * 100;
    if (std::count(uid.begin(), uid.end(), '_') >= 3)
        order += ParseWhole(std::string_view(uid).substr(uid.rfind('_') + 1)).value_or(0);
    // The sum is made in 64 bits and clamped, since a large suffix plus the rarity part could pass
    // the 32-bit range.
    OrderIdx = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(order, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

bool UICardView::SetCanUpgrade() {
    const bool enough = MyCard && MyCard->CardsAmount.Amount >= MyCard->CardsAmount.MaxAmount;
    // The animator object's own active flag remembers the last answer about copies, so the fill
    // colour and the arrow are touched only when that answer changes.
    if (UpAnimator && enough != UpAnimator->gameObject().activeSelf()) {
        UpAnimator->gameObject().SetActive(enough);
        if (const engine::Color* fill = ColorAt(SliderUpgradeColors, enough ? 0 : 1); fill && SliderFillImage)
            SliderFillImage->color = *fill;
        SetObjectActive(UpgradeArrow, !enough);
    }
    // A card without an elixir price has nothing to be upgraded with.
    const auto items = Inventory();
    const bool canPay = MyCard && MyCard->ElixirCost && items && items->Has(*MyCard->ElixirCost);
    const bool animate = enough && canPay;
    // The object shows on copies alone, but it animates only when the elixir is there as well.
    if (UpAnimator) UpAnimator->SetEnabled(animate);
    return animate;
}

// Reads back what the last SetCanUpgrade left on the animator, so it is only as fresh as that
// call, and it is false without an animator.
bool UICardView::bCanUpgrade() const { return UpAnimator && UpAnimator->enabled(); }

void UICardView::DoMove() { engine::DOLocalMoveX(transform(), 0, MoveSec); }

void UICardView::DoHide() { engine::DOLocalMoveX(transform(), -OffScreenX, MoveSec); }

void UICardView::OnCardClick() {
    if (!GameMode::Exist() || !MyCard) return;
    if (UILevel* hud = LevelHUD()) hud->ShowUpgradeCardPanel(MyCard);
}

}  // namespace Tolvar
