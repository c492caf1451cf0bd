/*
 * Keeps the three counters in step with the player's resources. BeginPlay reads the starting
 * amounts, and the two change handlers then overwrite them. Both handlers take the new total and
 * ignore the delta, so a counter cannot drift by adding up changes.
 */
#include "game/interface/ui_upper_ress.h"

#include <string>

#include "engine/ui/text.h"
#include "framework/items/item_store.h"
#include "framework/numbers/big_num.h"
#include "game/core/constants.h"
#include "game/core/extension_methods.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"

namespace Tolvar {

namespace Res = Constants::ResUIDs;

// Goes through the decimal string, so the amount may be larger than any built-in integer.
void UIResView::UpdateView(const mpz_class& BN) {
    if (ResAmount) ResAmount->text = ExtensionMethods::GetBigNumWithPrefix(BN.get_str());
}

void UIResView::UpdateView(const ZarnPlugin::Item* I) {
    if (I) Set(*I);
}

// Item amounts are written in full, without a magnitude prefix.
void UIResView::Set(const ZarnPlugin::Item& I) {
    if (ResAmount) ResAmount->text = std::to_string(I.Amount);
}

void UIUpperRess::BeginPlay() {
    if (!GameMode::Exist()) return;
    // Soft currency does not come from the item store, so it is shown even when the state or its
    // items are missing.
    if (GoldRes) GoldRes->UpdateView(GameMode::GetSoft());
    const auto& state = GameMode::I().GState;
    if (!state || !state->Items) return;
    // A resource the player never had keeps the authored text.
    if (const auto hard = state->Items->Get(Res::ResType, Res::HARD); hard && HardRes) HardRes->Set(*hard);
    if (const auto elixir = state->Items->Get(Res::ResType, Res::ELIXIR); elixir && ElixirRes) ElixirRes->Set(*elixir);
}

void UIUpperRess::OnItemChange(const std::shared_ptr<ZarnPlugin::Item>& Current, std::int32_t /*Delta*/) {
    if (!Current) return;
    if (Current->UID == Res::HARD) {
        if (HardRes) HardRes->Set(*Current);
    } else if (Current->UID == Res::ELIXIR) {
        if (ElixirRes) ElixirRes->Set(*Current);
    }
}

void UIUpperRess::BigNumbersHere_EventOnBigNumChange(const std::shared_ptr<ZarnPlugin::BigNum>& Current,
                                                     const ZarnPlugin::BigNum& /*Delta*/) {
    if (Current && GoldRes) GoldRes->UpdateView(Current->Amount);
}

}  // namespace Tolvar
