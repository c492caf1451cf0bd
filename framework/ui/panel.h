#pragma once
// Panel: the base of every window of the interface. It keeps the show and close state, drops a
// show or close asked for while an animation runs, and calls four hooks that subclasses fill
// with their animation. A hook that starts an animation must end in the matching finish hook,
// or the panel stays locked in it.

#include <functional>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace ZarnPlugin {

class Panel;

class IPanel {
public:
    virtual ~IPanel() = default;
    virtual void Show() = 0;
    virtual void Close() = 0;
    [[nodiscard]] virtual engine::GameObject& GetPanelObject() = 0;
    [[nodiscard]] virtual bool IsShowing() const = 0;
    [[nodiscard]] virtual bool IsClosing() const = 0;
    [[nodiscard]] virtual bool IsCanCloseByBack() const = 0;
    virtual void InitCloseCallbacksInUIManager(std::function<void(Panel*)> OnCloseStart,
                                               std::function<void(Panel*, bool)> OnCloseFinish) = 0;
};

class Panel : public engine::Component, public IPanel {
public:
    std::function<void(Panel*)> PanelCloseStartCallback;
    std::function<void(Panel*, bool)> PanelCloseFinishCallback;  // (panel, delete-on-close)
    bool IsShowingAnim = false;
    bool IsClosingAnim = false;
    bool IsPanelShown = false;
    bool bCanCloseByBack = false;  // authored; nothing reads it

    void Show() override;
    void Close() override;
    [[nodiscard]] engine::GameObject& GetPanelObject() override { return gameObject(); }
    [[nodiscard]] bool IsShowing() const override { return IsShowingAnim; }
    [[nodiscard]] bool IsClosing() const override { return IsClosingAnim; }
    [[nodiscard]] bool IsCanCloseByBack() const override { return bCanCloseByBack; }
    void InitCloseCallbacksInUIManager(std::function<void(Panel*)> OnCloseStart,
                                       std::function<void(Panel*, bool)> OnCloseFinish) override;

    [[nodiscard]] virtual bool IsDeleteOnClose() const { return false; }

    virtual void OnShowStart() {}
    virtual void OnShowFinish();
    virtual void OnCloseStart();
    virtual void OnCloseFinish();
};

}  // namespace ZarnPlugin
