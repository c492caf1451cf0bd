#include "game/content/hint_prefabs.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/content/ui_layout.h"
#include "game/interface/ui_hint_routine.h"
#include "game/interface/ui_level.h"

namespace Tolvar::Content {

using namespace Layout;

void BuildHintRoutine(engine::GameObject& Hud, UILevel& Level) {
    engine::RectTransform* root = Fill(Hud, "UIHintRoutine");
    auto* hints = root->gameObject().AddComponent<UIHintRoutine>();
    hints->UIAddUnitButton = Level.UnitBtn;
    // Moves ease in and out; the hand presses down half way and lets go.
    hints->MergeUnitsAnimationCurve2 = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    hints->MergeUnitsAnimationCurve = {{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};

    // Above the unit counter that sits on the button, pointing down at both; re-parented to the
    // button at play.
    engine::RectTransform* pointer = Place(root->gameObject(), "AddUnitHelper", {0.5f, 0.5f}, {0, 112}, {56, 56});
    AddImage(*pointer, "UI/HintPointer", Color::white());
    pointer->gameObject().SetActive(false);
    hints->AddUnitHelper = &pointer->gameObject();

    // The fingertip is the point that travels.
    engine::RectTransform* hand = MakeRect(root->gameObject(), "MergeUnitsHelper", {0.5f, 0.5f}, {0.5f, 0.5f},
                                           {0.35f, 0.9f}, {0, 0}, {64, 64});
    AddImage(*hand, "UI/HintHand", Color::white());
    hand->gameObject().SetActive(false);
    hints->MergeUnitsHelper = hand;

    Level.UIHintRoutine = hints;
}

}  // namespace Tolvar::Content
