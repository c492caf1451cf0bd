/*
 * Holds the one review service in use, a desktop one until SetStoreReview installs another. The
 * desktop one runs each callback before the request returns, so callers must be ready for that.
 */
#include "engine/services/store_review.h"

#include "engine/log.h"

namespace engine::services {

namespace {

class DesktopReview final : public IStoreReview {
public:
    void RequestReviewFlow(std::function<void(int)> onComplete) override {
        Debug::Log("A store review was asked for; the desktop has no store to show");
        if (onComplete) onComplete(0);
    }
    void LaunchReviewFlow(std::function<void(int)> onComplete) override {
        if (onComplete) onComplete(0);
    }
};

std::unique_ptr<IStoreReview>& Installed() {
    static std::unique_ptr<IStoreReview> review = std::make_unique<DesktopReview>();
    return review;
}

}  // namespace

IStoreReview& StoreReview() { return *Installed(); }

// Destroys the service installed before, so a reference from StoreReview must not be kept across
// this call.
void SetStoreReview(std::unique_ptr<IStoreReview> review) {
    Installed() = review ? std::move(review) : std::make_unique<DesktopReview>();
}

}  // namespace engine::services
