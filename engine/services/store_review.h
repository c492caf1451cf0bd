#pragma once
// The store's in-app review service: a review flow is requested, then launched; each step
// reports an error code (0 for none) when it completes. The desktop stand-in completes both
// steps at once with no error and shows nothing; tests install a scripted one.

#include <functional>
#include <memory>

namespace engine::services {

class IStoreReview {
public:
    virtual ~IStoreReview() = default;
    virtual void RequestReviewFlow(std::function<void(int error)> onComplete) = 0;
    virtual void LaunchReviewFlow(std::function<void(int error)> onComplete) = 0;
};

[[nodiscard]] IStoreReview& StoreReview();
// Null puts the stand-in back.
void SetStoreReview(std::unique_ptr<IStoreReview> review);

}  // namespace engine::services
