/*
 * Turns one reward into a burst of pooled icons. Init picks the sprite and the number of icons,
 * places each icon at the start point under this object, and hands it to UIResVFX::SetDistort,
 * which runs the flight. The bunch is passed to the final icon only, and that icon disposes of it
 * on landing.
 */
#include "game/interface/ui_res_vfx_bunch.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/items/item.h"
#include "framework/pool/the_object_pool.h"
#include "game/core/extension_methods.h"
#include "game/interface/hud_space.h"
#include "game/interface/ui_res_vfx.h"

namespace Tolvar {

void UIResVFXBunch::Init(const ZarnPlugin::Item* I, engine::Transform* Destination, engine::Vector3 StartPos,
                         float Scale) {
    int count = SoftIcons;
    Address = "Resource/SOFT.png";
    if (I) {
        Address = I->Type + "/" + I->UID + ".png";
        // An amount of 5 gives 5 icons and 30 gives 12; zero or less gives none, which ends the
        // bunch below.
        count = I->Amount <= 0 ? 0 : std::min(I->Amount, MaxItemIcons);
    }
    const auto* canvas = GetComponentInParent<engine::Canvas>(true);
    const engine::Vector3 start = canvas ? HudSpace::BoardToCanvas(StartPos, *canvas) : StartPos;

    // The last icon the pool actually gave carries the bunch; with none the bunch goes now.
    UIResVFX* last = nullptr;
    int lastIndex = 0;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = ZarnPlugin::TheObjectPool::Get(IconTag);
        auto* icon = go ? go->GetComponent<UIResVFX>() : nullptr;
        if (!icon) continue;
        // The parent comes first because the world position is set under it, and because the icon
        // later finds its canvas through its parents.
        go->transform().SetParent(&transform(), false);
        go->transform().SetPosition(start);
        go->transform().localScale = {Scale, Scale, Scale};
        if (auto* image = go->GetComponent<engine::Image>()) ExtensionMethods::LoadSpriteAsync(image, Address);
        // Each icon is launched one step late, once a successor is found, since only then is it
        // known not to be the last. A slot the pool could not fill keeps its index, leaving a gap
        // in the stagger.
        if (last) last->SetDistort(lastIndex, Destination, nullptr);
        last = icon;
        lastIndex = i;
    }
    if (!last) {
        engine::Destroy(&gameObject());
        return;
    }
    last->SetDistort(lastIndex, Destination, this);
}

}  // namespace Tolvar
