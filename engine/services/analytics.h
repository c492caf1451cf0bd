#pragma once
// The stand-ins of the phone's analytics and attribution SDKs: every event is recorded in order
// and, when the game has a data folder, appended as one JSON line to "analytics.jsonl" there.
// The file is capped: past MaxFileBytes its older half goes. Nothing is sent anywhere.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine::services {

using EventValue = std::variant<std::string, std::int32_t>;
using EventParams = std::vector<std::pair<std::string, EventValue>>;  // in the order given

struct RecordedEvent {
    std::string Sdk;  // "analytics" or "attribution"
    std::string Name;
    EventParams Params;
};

class EventRecorder {
public:
    static constexpr std::size_t MaxFileBytes = 4 * 1024 * 1024;
    static constexpr const char* FileName = "analytics.jsonl";

    static EventRecorder& Instance();

    // The analytics SDK.
    void ReportEvent(const std::string& name, const EventParams& params);
    void SendEventsBuffer();
    void ReportUserProfile();
    // The attribution SDK.
    void SetIsDebug(bool on) { bAttributionDebug = on; }
    void InitAttribution(const std::string& developerKey);
    void StartAttribution() { bAttributionStarted = true; }
    void SendAttributionEvent(const std::string& name, const EventParams& params);

    [[nodiscard]] const std::vector<RecordedEvent>& Events() const noexcept { return events; }
    [[nodiscard]] int Flushes() const noexcept { return flushes; }
    [[nodiscard]] bool AttributionStarted() const noexcept { return bAttributionStarted; }
    [[nodiscard]] bool AttributionDebug() const noexcept { return bAttributionDebug; }
    [[nodiscard]] bool HasDeveloperKey() const noexcept { return bHasKey; }
    // Forgets everything recorded in memory (tests).
    void Reset();

private:
    void Record(RecordedEvent event);

    std::vector<RecordedEvent> events;
    int flushes = 0;
    bool bAttributionDebug = false;
    bool bAttributionStarted = false;
    bool bHasKey = false;
};

}  // namespace engine::services
