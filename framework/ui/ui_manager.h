#pragma once
// UIManager: a stack of open panels kept across scene loads. It shows a panel, hears when it
// closes (destroying it when the panel asks) and closes everything when a scene loads. The game
// makes one only for a change of language.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/event.h"
#include "framework/core/a_manager.h"

namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace ZarnPlugin {

class Panel;

class UIManager final : public AManager<UIManager> {
public:
    using OnPanel = engine::Event<Panel*>;

    std::vector<engine::Ref<Panel>> Panels;  // open panels, in opening order
    engine::Ref<engine::Canvas> MCanvas;
    engine::Ref<engine::Transform> PopupsContainer;
    OnPanel PanelStartCloseEvent;
    OnPanel PanelFinishCloseEvent;
    OnPanel PanelStartShowEvent;

    [[nodiscard]] engine::Canvas* MainCanvas();
    void FindPopups();
    void ShowPanel(Panel& panel);
    void CloseAll();
    // The back-button flag is not consulted, as no panel asks for it.
    void CloseTopPanel(bool bByBackButton = false);

    void OnDestroy() override;

protected:
    [[nodiscard]] bool DontDOnLoad() const override { return true; }
    void Init() override;

private:
    void SceneManager_sceneLoaded(const std::string& sceneName);
    void Panel_OnCloseStart(Panel* panel);
    void Panel_OnCloseFinish(Panel* panel, bool bDeleteOnClose);
};

}  // namespace ZarnPlugin
