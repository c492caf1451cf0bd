/*
 * Works out the alpha, interaction and raycast answers for an object by walking upward from it
 * over the enabled groups. The three queries share that walk and store no results. Beside them a
 * global counter rises when a flag or the set of groups changes, so a caller can keep a flag's
 * answer until it moves; alpha writes are not counted.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/core/math.h"

namespace engine {

namespace {
std::uint64_t flagChanges = 0;

// Visits the enabled groups from the object upward until one ignores its parents.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit&& visit) {
    for (const GameObject* go = &object; go; go = go->parent()) {
        bool stop = false;
        for (const auto& c : go->components()) {
            const auto* g = c->IsDestroyed() ? nullptr : dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            visit(*g);
            // The walk stops only after the whole object, so groups beside the one that ignores
            // its parents still count.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

GroupFlag& GroupFlag::operator=(bool on) {
    // Writing the value already held is not counted.
    if (on != value) ++flagChanges;
    value = on;
    return *this;
}

std::uint64_t CanvasGroup::FlagChanges() noexcept { return flagChanges; }

CanvasGroup::CanvasGroup() {
    ++flagChanges;
    // A group added, enabled, disabled or destroyed changes what the groups above a control say.
    World::AddStructureListener([](const GameObject*, const Component* component, bool) {
        if (component && dynamic_cast<const CanvasGroup*>(component)) ++flagChanges;
    });
}

float CanvasGroup::GetAlpha(const GameObject& object) {
    float a = 1;
    // Each alpha is clamped before multiplying: 0.5 under a group of 1.5 stays 0.5.
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= Mathf::Clamp01(g.alpha); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace engine
