#pragma once
// A scripted notification platform: every call the manager makes, in order, and the pending
// list as the phone would hold it. Install() makes the manager's next platform this one.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/notifications.h"

namespace testsupport {

class ScriptedNotifications final : public engine::services::INotificationPlatform {
public:
    struct Shared {
        std::vector<std::string> Calls;  // "schedule 1", "cancel 6", "background", ...
        std::map<std::int32_t, engine::services::Notification> Pending;
        std::vector<engine::services::NotificationChannel> Channels;
    };

    // The state every platform made from now on writes into; put back by Uninstall.
    static std::shared_ptr<Shared> Install() {
        auto shared = std::make_shared<Shared>();
        engine::services::SetNotificationPlatformMaker([shared] { return std::make_unique<ScriptedNotifications>(shared); });
        return shared;
    }
    static void Uninstall() { engine::services::SetNotificationPlatformMaker(nullptr); }

    explicit ScriptedNotifications(std::shared_ptr<Shared> s) : state(std::move(s)) {}

    void RegisterChannel(const engine::services::NotificationChannel& channel, bool) override {
        state->Channels.push_back(channel);
    }
    void Schedule(const engine::services::Notification& n) override {
        state->Calls.push_back("schedule " + std::to_string(n.Id));
        state->Pending[n.Id] = n;
    }
    void Cancel(std::int32_t id) override {
        state->Calls.push_back("cancel " + std::to_string(id));
        state->Pending.erase(id);
    }
    void CancelAll() override {
        state->Calls.push_back("cancel all");
        state->Pending.clear();
    }
    void Dismiss(std::int32_t id) override { state->Calls.push_back("dismiss " + std::to_string(id)); }
    void DismissAll() override { state->Calls.push_back("dismiss all"); }
    void OnForeground() override { state->Calls.push_back("foreground"); }
    void OnBackground() override { state->Calls.push_back("background"); }
    [[nodiscard]] std::vector<engine::services::Notification> Pending() const override {
        std::vector<engine::services::Notification> out;
        for (const auto& [id, n] : state->Pending) out.push_back(n);
        return out;
    }

private:
    std::shared_ptr<Shared> state;
};

}  // namespace testsupport
