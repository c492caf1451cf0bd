// Hundreds of tweens run every frame: a steady frame of them must not touch the heap. This
// file counts heap allocations by replacing the global allocation functions (not under the
// address sanitizer, which has its own).

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/core/world.h"
#include "engine/time/time.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/ui_tweens.h"
#include "support/engine_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define TOLVAR_COUNT_ALLOCATIONS 0
#else
#define TOLVAR_COUNT_ALLOCATIONS 1
#endif

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

#if TOLVAR_COUNT_ALLOCATIONS
void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Out of line, or the compiler sees free() meet a new() it inlined and warns.
[[gnu::noinline]] void FreeBlock(void* p) noexcept { std::free(p); }
void operator delete(void* p) noexcept { FreeBlock(p); }
void operator delete(void* p, std::size_t) noexcept { FreeBlock(p); }
#endif

namespace {

struct Fader : engine::Component {
    engine::Color color;
};

class TweenCost : public testsupport::EngineTest {};

TEST_F(TweenCost, SteadyFramesOfHundredsOfTweensAllocateNothing) {
    if (!TOLVAR_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the sanitizer";
    float value = 0;
    for (int i = 0; i < 60; ++i) {
        auto* go = engine::GameObject::Create("t");
        auto& t = go->transform();
        auto* fader = go->AddComponent<Fader>();
        engine::DOMove(t, {1, 2, 3}, 1.f).SetLoops(-1, engine::LoopType::Yoyo);
        engine::DOScale(t, 2.f, 0.7f).SetEase(engine::Ease::OutBack).SetLoops(-1);
        engine::DOPunchScale(t, {0.1f, 0.1f, 0}, 0.4f).SetLoops(-1);
        engine::DOShakePosition(t, 0.5f, {0.2f, 0.2f, 0}).SetLoops(-1);
        engine::DOPath(t, {{1, 2, 0}, {2, 0, 0}}, 1.f).SetLoops(-1);
        engine::DOFade(*fader, 0, 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
        engine::DOTween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.f, 0.2f).SetLoops(-1);
        engine::Sequence s = engine::DOTween::Sequence();
        s.Append(engine::DOLocalMoveX(t, 1, 0.2f)).AppendCallback([] {}).Append(engine::DOLocalMoveX(t, 0, 0.2f));
        s.SetLoops(-1);
    }
    const auto step = [] {
        engine::Time::BeginFrame(1.f / 30.f);
        engine::TweenManager::Update();
    };
    step();  // the first update reads start values and builds paths and shakes
    ASSERT_EQ(engine::TweenManager::ActiveCount(), 60 * 8);
    counting = true;
    for (int i = 0; i < 90; ++i) step();
    counting = false;
    EXPECT_EQ(allocations, 0);
}

}  // namespace
