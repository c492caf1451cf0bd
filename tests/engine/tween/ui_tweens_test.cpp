/*
 * Runs the interface tweens on small components and reads the fields back midway or at the end.
 * The tween calls accept a component by the fields it has, which the static assertions pin down at
 * compile time. Each test makes its elements on fresh game objects, starts tweens and moves the
 * fixture's clock on. The last test ties a tween's life to its element.
 */
#include "engine/tween/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/tween/dotween.h"
#include "engine/tween/tween_manager.h"
#include "support/engine_fixture.h"

namespace {

using engine::Color;
using engine::Vector2;

// Stand-ins with the fields the interface classes have.
struct Picture : engine::Component {
    Color color{0.2f, 0.4f, 0.6f, 1.f};
    float fillAmount = 1;
};
struct Group : engine::Component {
    float alpha = 1;
};
struct Rect : engine::Component {
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
};
// Has an alpha field but no engine::Component base, so the assertion below shows that a matching
// field alone does not make a type tweenable.
struct NotAnObject {
    float alpha = 1;
};

static_assert(engine::TweenableColor<Picture> && engine::TweenableFill<Picture> && !engine::TweenableAlpha<Picture>);
static_assert(engine::TweenableAlpha<Group> && !engine::TweenableColor<Group>);
static_assert(engine::TweenableAnchor<Rect> && engine::TweenableSize<Rect>);
static_assert(!engine::TweenableAlpha<NotAnObject>);

class UiTweens : public testsupport::EngineTest {
protected:
    template <class T>
    T& Make() {
        return *engine::GameObject::Create("ui")->AddComponent<T>();
    }
};

TEST_F(UiTweens, FadesTouchOnlyTheAlpha) {
    auto& picture = Make<Picture>();
    auto& group = Make<Group>();
    engine::DOFade(picture, 0, 0.5f);
    engine::DOFade(group, 0.25f, 0.5f);
    Advance(0.5);
    EXPECT_EQ(picture.color, (Color{0.2f, 0.4f, 0.6f, 0.f}));
    EXPECT_EQ(group.alpha, 0.25f);
}

TEST_F(UiTweens, ColourAnchorSizeAndFill) {
    auto& picture = Make<Picture>();
    auto& rect = Make<Rect>();
    engine::DOColor(picture, Color::white(), 0.5f).SetEase(engine::Ease::Linear);
    engine::DOFillAmount(picture, 0, 1.f).SetEase(engine::Ease::Linear);
    engine::DOAnchorPos(rect, {200, -50}, 0.5f);
    engine::DOSizeDelta(rect, {10, 20}, 0.5f);
    Advance(0.5);
    EXPECT_EQ(picture.color, Color::white());
    EXPECT_NEAR(picture.fillAmount, 0.5f, 1e-4f);
    EXPECT_EQ(rect.anchoredPosition, (Vector2{200, -50}));
    EXPECT_EQ(rect.sizeDelta, (Vector2{10, 20}));
    engine::DOAnchorPosX(rect, 0, 0.5f);
    engine::DOAnchorPosY(rect, 0, 1.f);
    Advance(0.5);
    EXPECT_EQ(rect.anchoredPosition.x, 0.f);
    // Y goes from -50 to 0 in one second and is read halfway. With no ease set, the default one is
    // already three quarters done: -50 * (1 - 0.75) = -12.5, where a linear run would give -25.
    EXPECT_NEAR(rect.anchoredPosition.y, -12.5f, 1e-3f);
}

TEST_F(UiTweens, ElementIsTheTargetAndItsDestructionEndsTheTween) {
    auto& rect = Make<Rect>();
    int completions = 0;
    engine::Tween show = engine::DOAnchorPos(rect, {0, 100}, 1.f).OnComplete([&] { ++completions; });
    engine::DOSizeDelta(rect, {0, 0}, 1.f);
    // Both tweens are found through the component they were started on. Killing them runs no
    // completion: the counter is still 0 at the end.
    EXPECT_EQ(engine::DOKill(rect), 2);
    EXPECT_FALSE(show.IsActive());

    auto* go = engine::GameObject::Create("panel");
    auto* group = go->AddComponent<Group>();
    engine::DOFade(*group, 0, 1.f).OnComplete([&] { ++completions; });
    Advance(0.5);
    engine::Destroy(go);
    // Carries the clock past the tween's full second, when a tween that outlived its object would
    // complete and be counted.
    Advance(1.0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0);
}

}  // namespace
