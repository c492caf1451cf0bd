#pragma once
// UINewCardPanel: a card won at the end of a level, with the copies that came with it.

#include "engine/core/object.h"
#include "game/interface/ui_level_panels.h"
#include "game/interface/ui_panel_big.h"

namespace Tolvar {

class UICardView;

class UINewCardPanel final : public UIPanelBig, public IUINewCardPanel {
public:
    engine::Ref<UICardView> NewCardView;

    void Init(const ZarnPlugin::Item& item) override;
};

}  // namespace Tolvar
