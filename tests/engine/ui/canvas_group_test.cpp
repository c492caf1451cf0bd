/*
 * Checks how canvas groups on a chain of parents combine into one alpha and two flags for an
 * element below them. One hierarchy of panel, inner panel and leaf is built once, and a table of
 * settings is written into its two groups in turn. Each row is read both through the static
 * queries and through the leaf's image, in its drawn alpha and its answer to a raycast.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "support/engine_fixture.h"
#include "support/ui_helpers.h"

namespace {

using engine::CanvasGroup;

class CanvasGroups : public testsupport::EngineTest {};

TEST_F(CanvasGroups, NestedGroupsMultiplyAlphaAndAndTheirFlagsUpToOneThatIgnoresItsParents) {
    auto* canvas = testsupport::MakeCanvas();
    auto* panel = testsupport::MakeRect(&canvas->gameObject(), "panel", {0.5f, 0.5f}, {100, 100});
    auto* inner = testsupport::MakeRect(&panel->gameObject(), "inner", {0.5f, 0.5f}, {100, 100});
    auto* leaf = testsupport::MakeRect(&inner->gameObject(), "leaf", {0.5f, 0.5f}, {100, 100});
    auto* image = leaf->gameObject().AddComponent<engine::Image>();
    image->color.a = 0.8f;
    auto* outer = panel->gameObject().AddComponent<CanvasGroup>();
    auto* group = inner->gameObject().AddComponent<CanvasGroup>();
    // The leaf has no group of its own, so whatever the queries answer comes from the two groups
    // above it.
    const engine::GameObject& at = leaf->gameObject();

    struct Case {
        const char* label;
        float outerAlpha, innerAlpha;
        bool outerInteractable, innerBlocks, ignoreParents, outerEnabled;
        float alpha;
        bool interactable, blocks;
    };
    const Case cases[] = {
        {"defaults", 1, 1, true, true, false, true, 1, true, true},
        {"alphas multiply", 0.5f, 0.5f, true, true, false, true, 0.25f, true, true},
        {"outer locks", 1, 1, false, true, false, true, 1, false, true},
        {"inner lets rays through", 1, 1, true, false, false, true, 1, true, false},
        {"inner ignores the outer", 0.5f, 0.4f, false, true, true, true, 0.4f, true, true},
        {"a disabled group says nothing", 0.5f, 1, false, true, false, false, 1, true, true},
    };
    // The rows share one hierarchy, so each pass writes every field the table varies; one left out
    // would keep the previous row's value.
    for (const Case& c : cases) {
        outer->alpha = c.outerAlpha;
        outer->interactable = c.outerInteractable;
        outer->SetEnabled(c.outerEnabled);
        group->alpha = c.innerAlpha;
        group->blocksRaycasts = c.innerBlocks;
        group->ignoreParentGroups = c.ignoreParents;
        EXPECT_FLOAT_EQ(CanvasGroup::GetAlpha(at), c.alpha) << c.label;
        EXPECT_EQ(CanvasGroup::AllowsInteraction(at), c.interactable) << c.label;
        EXPECT_EQ(CanvasGroup::BlocksRaycasts(at), c.blocks) << c.label;
        // The image's own alpha takes part too: with both groups at 0.5 the result is 0.8 * 0.25 =
        // 0.2.
        EXPECT_FLOAT_EQ(image->DrawColor().a, 0.8f * c.alpha) << c.label;
        EXPECT_EQ(image->Raycast({270, 480}), c.blocks) << c.label;
    }
}

}  // namespace
