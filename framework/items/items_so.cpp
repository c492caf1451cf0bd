#include "framework/items/items_so.h"

#include "engine/log.h"

namespace ZarnPlugin {

void ItemsSO::OnEnable() {
    if (WithCost.empty()) {
        engine::Debug::LogError("Empty item list!");
        return;
    }
    Table.Clear();
    for (ItemWithPrice& offer : WithCost) {
        if (!offer.Data) continue;  // an offer of nothing has no id to file it under
        if (!OverrideItemsType.empty()) offer.Data->Type = OverrideItemsType;
        Table.Set(offer.Data->UID, offer);
    }
}

ItemWithPrice* ItemsSO::Get(std::string_view UID) {
    if (UID.empty()) return nullptr;
    return Table.Find(UID);
}

}  // namespace ZarnPlugin
