/*
 * Resizes a rectangle to its layout group's preferred size on the axes set to PreferredSize; the
 * layout pass applies deeper fitters before outer ones.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ComponentRegistry<ContentSizeFitter>& ContentSizeFitter::Registry() {
    static ComponentRegistry<ContentSizeFitter> all;
    return all;
}

void ContentSizeFitter::Awake() { Registry().Add(this); }
void ContentSizeFitter::OnDestroy() { Registry().Remove(this); }
std::vector<ContentSizeFitter*> ContentSizeFitter::AwakeFitters() { return Registry().Live(); }

void ContentSizeFitter::Apply() {
    auto* rt = AsRect(gameObject());
    const auto* group = GetComponent<LayoutGroup>();
    if (!rt || !group || !group->enabled()) return;
    // Both axes come from one measurement, taken before either size is written, so the new width
    // does not alter the height applied in this call.
    const Vector2 preferred = group->PreferredSize();
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}

}  // namespace engine
