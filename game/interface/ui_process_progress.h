#pragma once
// UIProcessProgress: shows the timed process of the object it belongs to as a filling image and
// a countdown. It ticks between a start or resume of the process and the next pause; a finished
// process leaves it ticking with nothing to show.

#include <memory>

#include "engine/connection.h"
#include "engine/core/object.h"
#include "framework/core/with_ticking_coroutine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ZarnPlugin {
struct BigNum;
}

namespace Tolvar {

class BigNumGenerator;

class UIProcessProgress : public ZarnPlugin::WithTickingCoroutine {
public:
    engine::Ref<engine::Image> ProgressImage;
    engine::Ref<engine::Image> BackgndImage;  // optional
    bool bShowTimer = true;
    engine::Ref<engine::Text> TimeText;
    engine::Ref<BigNumGenerator> WatchMe;
    bool bInverse = false;  // the fill empties, counter-clockwise
    bool bActive = false;

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void ToggleProgessIndication();
    void FindMyBigNumGeneratorComponent();

    void WatchMe_EventOnStartBigNumGenerate(BigNumGenerator* Generator, std::shared_ptr<ZarnPlugin::BigNum> Num);
    void WatchMe_EventOnResumeGeneration(BigNumGenerator* Generator, std::shared_ptr<ZarnPlugin::BigNum> Num);
    void WatchMe_EventOnBigNumGenerated(BigNumGenerator* Generator, std::shared_ptr<ZarnPlugin::BigNum> Num);
    void WatchMe_EventOnProcessPause(BigNumGenerator* Generator, std::shared_ptr<ZarnPlugin::BigNum> Num);

protected:
    void TickRoutine() override;

private:
    void ToggleSubscriptionToEvents(bool on);

    engine::ScopedConnections GeneratorEvents;
};

}  // namespace Tolvar
