/*
 * Asks for a store review at most once per session and opens the store page on demand. The review
 * is a coroutine of two steps, request and launch, each started with a callback and awaited
 * through a flag; a failed request ends it before the launch.
 */
#include "game/progression/tolvar_utils.h"

#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/services/store_review.h"
#include "framework/core/utils.h"

namespace Tolvar {

void TolvarUtils::RateUs() {
    if (bRateUsShownThisSession) return;
    // Set before the coroutine starts, so a failed request also uses up the session's one attempt.
    bRateUsShownThisSession = true;
    StartCoroutine(AskUserForReview());
}

engine::Routine TolvarUtils::AskUserForReview() {
    struct Step {
        bool done = false;
        int error = 0;
    };
    // Shared with the callback, so an answer that comes after the coroutine is gone still has
    // somewhere to write.
    auto request = std::make_shared<Step>();
    engine::services::StoreReview().RequestReviewFlow([request](int error) {
        request->done = true;
        request->error = error;
    });
    // Named waits: g++ 12 destroys a temporary of a co_await expression twice.
    const engine::WaitUntil requestDone([step = request.get()] { return step->done; });
    co_await requestDone;
    if (request->error != 0) {
        engine::Debug::LogError("Review request failed with error " + std::to_string(request->error), this);
        co_return;
    }
    auto launch = std::make_shared<Step>();
    engine::services::StoreReview().LaunchReviewFlow([launch](int error) {
        launch->done = true;
        launch->error = error;
    });
    const engine::WaitUntil launchDone([step = launch.get()] { return step->done; });
    co_await launchDone;
    if (launch->error != 0) engine::Debug::LogError("Review launch failed with error " + std::to_string(launch->error), this);
}

void TolvarUtils::ShowGameStore() { ZarnPlugin::Utils::OpenGameStoreUrl(); }

}  // namespace Tolvar
