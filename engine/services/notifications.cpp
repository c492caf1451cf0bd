/*
 * Keeps scheduled notifications in a list in memory and mirrors it to a JSON file after each
 * change. The list is read back only when DesktopNotifications is constructed, so the data folder
 * has to be set before MakeNotificationPlatform is called. No timer runs: OnForeground compares
 * the delivery times with the current local time, shows what is due and takes it off the list.
 */
#include "engine/services/notifications.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log.h"
#include "engine/services/user_data.h"
#include "engine/time/clock.h"

extern char** environ;

namespace engine::services {

namespace {

namespace fs = std::filesystem;

// Icons and the accent colour are not written, so a notification read back has the defaults for
// them.
nlohmann::json ToJson(const Notification& n) {
    return {{"id", n.Id},          {"title", n.Title},     {"body", n.Body},
            {"channel", n.ChannelId}, {"delivery", n.DeliveryTime.ToIso8601()}};
}

// An entry without an integer id, or whose delivery time does not parse, gives nullopt and Load
// skips it. A missing title, body or channel becomes empty text.
std::optional<Notification> FromJson(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer()) return std::nullopt;
    Notification n;
    n.Id = j["id"].get<std::int32_t>();
    n.Title = j.value("title", "");
    n.Body = j.value("body", "");
    n.ChannelId = j.value("channel", "");
    const auto at = DateTime::ParseIso8601(j.value("delivery", ""));
    if (!at) return std::nullopt;
    n.DeliveryTime = *at;
    return n;
}

// The desktop's own notification service, without a shell; false when it is not there.
bool ShowOnDesktop(const Notification& n) {
    // Without a session bus no process is started and the caller logs the notification instead.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
    // The "--" ends the options, so a title such as "-50% today" is still read as a title.
    std::vector<std::string> argv = {"notify-send", "--app-name=Tolvar", "--", n.Title, n.Body};
    std::vector<char*> args;
    // These pointers lead into argv, which must not change until the process is started.
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    int status = 0;
    // Waits for notify-send to end, so the caller is held up until then; only a normal exit with
    // status 0 counts as shown.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class DesktopNotifications final : public INotificationPlatform {
public:
    DesktopNotifications() { Load(); }

    void RegisterChannel(const NotificationChannel& channel, bool bMakeDefault) override {
        // The first channel becomes the default even when not asked to; after that only
        // bMakeDefault changes it. Registering A, then B without the flag, leaves A.
        if (bMakeDefault || defaultChannel.empty()) defaultChannel = channel.Id;
    }
    void Schedule(const Notification& notification) override {
        Notification n = notification;
        if (n.ChannelId.empty()) n.ChannelId = defaultChannel;
        // Removing first keeps ids unique: scheduling an id again replaces the earlier
        // notification and puts the new one last.
        Remove(n.Id);
        pending.push_back(std::move(n));
        Store();
    }
    void Cancel(std::int32_t id) override {
        Remove(id);
        Store();
    }
    void CancelAll() override {
        pending.clear();
        Store();
    }
    void Dismiss(std::int32_t /*id*/) override {}  // shown ones are the desktop's to close
    void DismissAll() override {}
    void OnForeground() override { DeliverDue(); }
    void OnBackground() override { Store(); }
    [[nodiscard]] std::vector<Notification> Pending() const override { return pending; }

private:
    [[nodiscard]] static fs::path File() {
        const fs::path folder = UserDataFolder();
        return folder.empty() ? fs::path{} : folder / "notifications.json";
    }
    void Remove(std::int32_t id) {
        std::erase_if(pending, [id](const Notification& n) { return n.Id == id; });
    }
    void DeliverDue() {
        const DateTime now = Clock::Current().LocalNow();
        // Collected apart from pending, because Remove erases from that list and would upset a
        // loop over it. A delivery time equal to now is due.
        std::vector<Notification> due;
        for (const Notification& n : pending)
            if (n.DeliveryTime <= now) due.push_back(n);
        for (const Notification& n : due) {
            if (!ShowOnDesktop(n)) Debug::Log("Notification: " + n.Title + " - " + n.Body);
            // Removed whether it was shown or only logged, so it is not delivered again at the
            // next foreground.
            Remove(n.Id);
        }
        if (!due.empty()) Store();
    }
    void Load() {
        const fs::path file = File();
        std::error_code ec;
        if (file.empty() || !fs::is_regular_file(file, ec)) return;
        std::ifstream in(file);
        // Parsing without exceptions turns broken text into a discarded value, which is no array
        // and so ends in the warning below.
        const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
        if (!list.is_array()) {
            Debug::LogWarning("The pending notifications in " + file.string() + " cannot be read; none are kept");
            return;
        }
        for (const auto& entry : list)
            if (auto n = FromJson(entry)) pending.push_back(std::move(*n));
    }
    // Written whole to a new file that then takes the old one's place.
    void Store() const {
        const fs::path file = File();
        if (file.empty()) return;
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        nlohmann::json list = nlohmann::json::array();
        for (const Notification& n : pending) list.push_back(ToJson(n));
        // In the same folder as the real file, so the rename stays within one file system and
        // replaces the old file in one step.
        const fs::path fresh = file.string() + ".tmp";
        {
            // The inner block closes the stream, and so writes out its buffer, before the rename.
            std::ofstream out(fresh, std::ios::trunc);
            out << list.dump();
            if (!out) return;
        }
        fs::rename(fresh, file, ec);
    }

    std::vector<Notification> pending;
    std::string defaultChannel;
};

NotificationPlatformMaker& Maker() {
    static NotificationPlatformMaker maker;
    return maker;
}

}  // namespace

std::unique_ptr<INotificationPlatform> MakeNotificationPlatform() {
    // The maker is asked at each call, so replacing it does not touch platforms already made.
    if (Maker()) return Maker()();
    return std::make_unique<DesktopNotifications>();
}

void SetNotificationPlatformMaker(NotificationPlatformMaker maker) { Maker() = std::move(maker); }

}  // namespace engine::services
