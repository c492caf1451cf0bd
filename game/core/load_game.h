#pragma once
// LoadGame: the start-up of the "Loading" scene. It loads the user (or makes a new one), starts
// the localisation and, once that reports, the services; then it shows two texts for half of
// LoadDelayInSec each and reports that start-up is done. The game instance starts it.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/event.h"
#include "engine/routine/routine.h"

namespace ZarnPlugin {
class Locale;
class LocaleText;
}  // namespace ZarnPlugin

namespace Tolvar {

class LoadGame final : public engine::Component {
public:
    using OnLoadComplete = engine::Event<bool>;

    std::int32_t SetLevelIndex = -1;  // authored; nothing reads it
    float LoadDelayInSec = 2;         // both start-up texts together
    engine::Ref<ZarnPlugin::LocaleText> LoadingTextLabel;
    OnLoadComplete EventOnLoadComplete;
    engine::Coroutine LoadingRoutineHandle;  // set once the routine has started

    void LoadPlease();
    void PreLoading();
    // Whatever the result: a missing or broken language file only means ids are shown as texts.
    void OnLocaleInit(bool bSuccess);

    void OnDestroy() override;

private:
    engine::Routine LoadingRoutine();
    void ShowText(const char* sid) const;

    engine::Ref<ZarnPlugin::Locale> StartedLocale;  // the locale we wait for, until it reports
};

}  // namespace Tolvar
