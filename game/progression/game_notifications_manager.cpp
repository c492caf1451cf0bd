/*
 * Keeps the player's local reminders in step with whether the app is in front. Initialize stores
 * the texts, creates the platform object, registers the channel and then runs the foreground path
 * at once. After that a pause schedules reminders from the stored texts and a resume cancels them
 * by id, so both paths rely on the same id numbering. The two hooks are virtual, which lets a
 * subclass add its own notices around the shared ones.
 */
#include "game/progression/game_notifications_manager.h"

#include <stdexcept>

#include "engine/log.h"
#include "engine/time/clock.h"
#include "framework/persistence/persistence.h"

namespace Tolvar {

namespace {

constexpr std::int32_t ReminderDays[] = {1, 2, 3, 7};  // ids 1 to 4
constexpr std::int32_t EightHoursId = 5;
// Four reminder days with a title and a body each take 8 texts; the eight-hour pair at indices 8
// and 9 brings the list to 10.
constexpr std::size_t RemindersTexts = 8;
constexpr std::size_t WithEightHoursTexts = 10;

// Authored texts carry their line breaks as escapes.
std::string Unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape, so it is copied as it stands.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        switch (next) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            // An unknown escape keeps both of its characters, so no authored text is lost.
            default: out += '\\'; out += next; break;
        }
    }
    return out;
}

}  // namespace

void GameNotificationsManager::RequireInitialized() const {
    if (!Initialized) throw std::logic_error("Must call Initialize() first.");
}

void GameNotificationsManager::Initialize(const std::string& ChannelId, std::vector<std::string> Texts) {
    // Thrown before anything is assigned, so a repeated call leaves the first texts, channel and
    // platform in place.
    if (Initialized) throw std::logic_error("NotificationsManager already initialized.");
    NotificationTexts = std::move(Texts);
    GameChannelString = ChannelId;
    // Must be set before OnForegrounding runs below: the cancel calls made there throw while this
    // is false.
    Initialized = true;
    Platform = engine::services::MakeNotificationPlatform();
    engine::services::NotificationChannel channel;
    channel.Id = ChannelId;
    channel.Name = "Game Channel";
    channel.Description = "Generic notifications";
    channel.Importance = 4;
    channel.CanBypassDnd = true;
    channel.CanShowBadge = false;
    channel.EnableLights = true;
    channel.EnableVibration = true;
    channel.PublicOnLockScreen = true;
    Platform->RegisterChannel(channel, true);
    // Starting counts as coming to the front, so reminders left from an earlier run are cancelled
    // and the visit is recorded. The call is virtual and reaches a subclass's override.
    OnForegrounding();
}

// Fills in only what the notifications share; the id, texts and delivery time are left to the
// caller.
engine::services::Notification GameNotificationsManager::CreateNotification() const {
    RequireInitialized();
    engine::services::Notification notification;
    notification.SmallIcon = "ic_stat_mail";
    notification.LargeIcon = "big";
    notification.AccentColor = engine::Color{0, 179.f / 255.f, 2.f / 255.f, 1};
    notification.ChannelId = GameChannelString;
    return notification;
}

void GameNotificationsManager::ScheduleNotification(const engine::services::Notification& Notification) {
    RequireInitialized();
    // OnDestroy drops the platform but leaves Initialized true, so a late call passes the check
    // above and does nothing here.
    if (Platform) Platform->Schedule(Notification);
}

void GameNotificationsManager::CreateAndSchedule(std::int32_t Id, const std::string& Title, const std::string& Body,
                                                 engine::DateTime DeliveryTime) {
    engine::services::Notification notification = CreateNotification();
    notification.Id = Id;
    notification.Title = Unescaped(Title);
    notification.Body = Unescaped(Body);
    notification.DeliveryTime = DeliveryTime;
    ScheduleNotification(notification);
}

void GameNotificationsManager::CancelNotification(std::int32_t Id) {
    RequireInitialized();
    if (Platform) Platform->Cancel(Id);
}

void GameNotificationsManager::CancelAllNotifications() {
    RequireInitialized();
    if (Platform) Platform->CancelAll();
}

void GameNotificationsManager::DismissNotification(std::int32_t Id) {
    RequireInitialized();
    if (Platform) Platform->Dismiss(Id);
}

void GameNotificationsManager::DismissAllNotifications() {
    RequireInitialized();
    if (Platform) Platform->DismissAll();
}

void GameNotificationsManager::OnApplicationPause(bool paused) {
    // A pause or resume that arrives before Initialize is ignored, since the hooks would otherwise
    // reach operations that throw.
    if (!Platform || !Initialized) return;
    inForeground = !paused;
    if (paused) OnBackgrounding();
    else OnForegrounding();
}

void GameNotificationsManager::OnBackgrounding() {
    if (Platform) Platform->OnBackground();
    // The reminder loop reads indices 0 to 7 without a check of its own, so a shorter list has to
    // stop here.
    if (!Initialized || NotificationTexts.size() < RemindersTexts) {
        engine::Debug::LogError("Cant show notifications!", this);
        return;
    }
    ScheduleReturnReminders();
}

// Wall-clock days from today's midnight: a week across a clock change keeps the hour.
void GameNotificationsManager::ScheduleReturnReminders() {
    const engine::DateTime now = engine::Clock::Current().LocalNow();
    const double hour = ZarnPlugin::Persistence::GetMostVisitedTime();
    const engine::DateTime today = now.Date();
    for (std::size_t i = 0; i < std::size(ReminderDays); ++i) {
        // The hour may have a fraction: 18.5 becomes 66600 seconds after midnight, which is 18:30
        // on the target day.
        const engine::DateTime at = today.AddDays(ReminderDays[i]).AddSeconds(hour * 3600.0);
        // For i = 3 this is id 4 with texts 6 and 7, seven days ahead.
        CreateAndSchedule(static_cast<std::int32_t>(i + 1), NotificationTexts[2 * i], NotificationTexts[2 * i + 1], at);
    }
    if (NotificationTexts.size() >= WithEightHoursTexts)
        CreateAndSchedule(EightHoursId, NotificationTexts[8], NotificationTexts[9], now.AddSeconds(8 * 3600.0));
}

void GameNotificationsManager::OnForegrounding() {
    if (Platform) Platform->OnForeground();
    ZarnPlugin::Persistence::AddVisitedTime(engine::Clock::Current().LocalNow());
    // These must be the ids ScheduleReturnReminders hands out; one left off this list would still
    // fire after the player is back.
    for (const std::int32_t id : {EightHoursId, 1, 2, 3, 4}) CancelNotification(id);
}

void GameNotificationsManager::OnDestroy() {
    Platform.reset();
    inForeground = false;
}

}  // namespace Tolvar
