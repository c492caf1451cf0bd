#pragma once
// The resource bar at the top of the HUD: one counter (an icon and an amount) each for soft
// currency, hard currency and elixir.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/items/item.h"
#include "framework/numbers/mpz_fwd.h"

namespace ZarnPlugin {
struct BigNum;
}

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Tolvar {

class UIResView : public engine::Component {
public:
    engine::Ref<engine::Image> ResIcons;  // also where flying reward icons land
    engine::Ref<engine::Text> ResAmount;

    // Soft currency: the amount with its magnitude prefix.
    void UpdateView(const mpz_class& BN);
    void UpdateView(const ZarnPlugin::Item* I);
    void Set(const ZarnPlugin::Item& I);
};

class UIUpperRess : public engine::Component {
public:
    engine::Ref<UIResView> GoldRes;
    engine::Ref<UIResView> HardRes;
    engine::Ref<UIResView> ElixirRes;

    void BeginPlay();
    // Hard currency and elixir by id; any other id is not shown here.
    void OnItemChange(const std::shared_ptr<ZarnPlugin::Item>& Current, std::int32_t Delta);
    void BigNumbersHere_EventOnBigNumChange(const std::shared_ptr<ZarnPlugin::BigNum>& Current,
                                            const ZarnPlugin::BigNum& Delta);
};

}  // namespace Tolvar
