#pragma once
// The game's transition overlay: the framework's overlay as the game mode and the game instance
// reach it, always without the hint.

#include <functional>

#include "framework/ui/ui_loader_between.h"
#include "game/core/game_mode_parts.h"

namespace Tolvar {

class UILoaderBetween final : public ZarnPlugin::UILoaderBetween, public IUILoaderBetween {
public:
    using ZarnPlugin::UILoaderBetween::Hide;
    using ZarnPlugin::UILoaderBetween::Show;

    void Show(std::function<void()> OnFinish) override { Show(std::move(OnFinish), false); }
    void Hide(std::function<void()> OnFinish) override { Hide(std::move(OnFinish), false); }
};

}  // namespace Tolvar
