#pragma once
// ACloudService: the base of a cloud-save service. The game has none: loading reports failure.

#include "engine/core/component.h"
#include "engine/event.h"

namespace ZarnPlugin {

class ACloudService : public engine::Component {
public:
    engine::Event<bool> EventOnCloudSaveLoaded;

    virtual void CloudLoad() { OnLoadComplete(false); }
    virtual void OnLoadComplete(bool bSuccess) { EventOnCloudSaveLoaded.Raise(bSuccess); }
};

}  // namespace ZarnPlugin
