/*
 * Keeps the open panels in a list and gives each one two callbacks before showing it. A close
 * request only starts the panel's closing; the panel leaves the list, and is destroyed if it asks
 * for that, when its finish callback arrives. A scene load asks all listed panels to close and
 * then empties the list at once. The callbacks hold a Ref to the manager and do nothing after it
 * is gone.
 */
#include "framework/ui/ui_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "framework/ui/panel.h"

namespace ZarnPlugin {

void UIManager::Init() {
    Panels.clear();
    engine::SceneManager::sceneLoaded.Add<&UIManager::SceneManager_sceneLoaded>(this);
}

void UIManager::OnDestroy() { engine::SceneManager::sceneLoaded.Remove<&UIManager::SceneManager_sceneLoaded>(this); }

engine::Canvas* UIManager::MainCanvas() {
    // The canvas found is kept until it dies; the next call then searches by tag again.
    if (MCanvas) return MCanvas.Get();
    engine::GameObject* tagged = engine::GameObject::FindWithTag("MainCanvas");
    if (!tagged) return nullptr;
    MCanvas = tagged->GetComponent<engine::Canvas>();
    return MCanvas.Get();
}

void UIManager::FindPopups() {
    if (engine::GameObject* tagged = engine::GameObject::FindWithTag("PopupsContainer")) {
        PopupsContainer = &tagged->transform();
    } else if (engine::Canvas* main = MainCanvas()) {
        PopupsContainer = &main->transform();
    } else if (auto* any = engine::FindObjectOfType<engine::Canvas>()) {
        PopupsContainer = &any->transform();
    } else {
        PopupsContainer = nullptr;
    }
}

void UIManager::ShowPanel(Panel& panel) {
    Panels.emplace_back(&panel);
    // The callbacks are set before Show, so a close that comes during the opening is already
    // heard.
    panel.InitCloseCallbacksInUIManager(
        [self = engine::Ref<UIManager>(this)](Panel* p) {
            if (self) self->Panel_OnCloseStart(p);
        },
        [self = engine::Ref<UIManager>(this)](Panel* p, bool bDelete) {
            if (self) self->Panel_OnCloseFinish(p, bDelete);
        });
    panel.Show();
    PanelStartShowEvent.Raise(&panel);
}

void UIManager::CloseAll() {
    // A panel that went with its scene is skipped, not called.
    const std::vector<engine::Ref<Panel>> open = Panels;
    // The loop walks a copy, because a close that finishes at once erases its panel from Panels.
    for (const auto& panel : open)
        if (panel) panel->Close();
}

void UIManager::CloseTopPanel(bool /*bByBackButton*/) {
    if (Panels.empty()) return;
    if (Panel* top = Panels.back().Get()) top->Close();
}

void UIManager::SceneManager_sceneLoaded(const std::string& /*sceneName*/) {
    if (!Panels.empty()) CloseAll();
    // Closings may still be animating here. Their finish callbacks find no entry to erase but
    // still destroy the panel and raise the event.
    Panels.clear();
}

void UIManager::Panel_OnCloseStart(Panel* panel) {
    if (!PanelStartCloseEvent.Empty()) PanelStartCloseEvent.Raise(panel);
}

void UIManager::Panel_OnCloseFinish(Panel* panel, bool bDeleteOnClose) {
    // Entries whose panel has died go along with the closed one: from {A, dead, B}, closing B
    // leaves {A}.
    std::erase_if(Panels, [panel](const engine::Ref<Panel>& p) { return !p || p.Get() == panel; });
    if (bDeleteOnClose && engine::IsAlive(panel)) engine::Destroy(&panel->gameObject());
    if (!PanelFinishCloseEvent.Empty()) PanelFinishCloseEvent.Raise(panel);
}

}  // namespace ZarnPlugin
