/*
 * Indexes the authored boxes by id after loading and looks up boxes and multi-boxes.
 */
#include "framework/gacha/gacha_config_so.h"

#include <utility>

#include "engine/log.h"

namespace ZarnPlugin {

GachaItem::GachaItem(ZarnPlugin::Item I, std::int32_t W) : Item(std::move(I)), Weight(W) {}

void GachaConfigSO::OnLoaded() {
    Table.Clear();
    if (Boxes.empty()) {
        engine::Debug::LogError("GACHA boxes config is empty!");
        return;
    }
    // The table is given the first box of a repeated id; later ones stay in Boxes only.
    for (const BoxData& box : Boxes)
        if (!Table.ContainsKey(box.BoxUID)) Table.Set(box.BoxUID, box);
}

// Reads the table, so it finds nothing until OnLoaded has run.
const BoxData* GachaConfigSO::Get(std::string_view BoxUID) const { return Table.Find(BoxUID); }

const GachaMultiBox* GachaConfigSO::GetMultiBox(std::string_view UID) const {
    if (UID.empty()) return nullptr;
    for (const GachaMultiBox& multi : MultiBoxes)
        if (multi.UID == UID) return &multi;
    return nullptr;
}

}  // namespace ZarnPlugin
