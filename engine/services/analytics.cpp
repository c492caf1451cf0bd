/*
 * Records events twice: as one JSON line each in a file under the user data folder, and in a list
 * in memory. Analytics and attribution calls share one path and differ only in the "sdk" tag. The
 * memory copy is kept even when there is no folder or the append fails.
 */
#include "engine/services/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log.h"
#include "engine/services/user_data.h"

namespace engine::services {

namespace {

namespace fs = std::filesystem;

// One write of a whole line to a file opened for appending: lines never interleave or tear.
bool AppendLine(const fs::path& file, const std::string& line) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
    // A short write counts as failure too, so the caller logs it.
    return written == static_cast<ssize_t>(line.size());
}

// Keeps the newer half of the lines, through a new file put in place in one step.
void Trim(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    in.close();
    // Beside the original, because a rename replaces a file in one step only within one file
    // system.
    const fs::path fresh = file.string() + ".tmp";
    {
        std::ofstream out(fresh, std::ios::trunc);
        // An odd count keeps the extra line: 5 lines start at index 2 and keep 3, and a lone line
        // stays.
        for (std::size_t i = lines.size() / 2; i < lines.size(); ++i) out << lines[i] << '\n';
        if (!out) return;
    }
    // With an error code a failed rename doesn't throw, and the old file stays in place.
    std::error_code ec;
    fs::rename(fresh, file, ec);
}

nlohmann::json ToJson(const EventParams& params) {
    // Starts as an object so that empty parameters are written as {} and not null.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : params) {
        if (const auto* text = std::get_if<std::string>(&value)) object[key] = *text;
        else object[key] = std::get<std::int32_t>(value);
    }
    return object;
}

}  // namespace

EventRecorder& EventRecorder::Instance() {
    static EventRecorder recorder;
    return recorder;
}

void EventRecorder::Record(RecordedEvent event) {
    const fs::path folder = UserDataFolder();
    if (!folder.empty()) {
        const nlohmann::json line = {{"sdk", event.Sdk}, {"event", event.Name}, {"params", ToJson(event.Params)}};
        std::error_code ec;
        fs::create_directories(folder, ec);
        const fs::path file = folder / FileName;
        if (!AppendLine(file, line.dump() + "\n")) Debug::LogWarning("Unable to record an analytics event in " + file.string());
        else if (fs::file_size(file, ec) > MaxFileBytes) Trim(file);
    }
    // Moved last, since the code above still reads the event.
    events.push_back(std::move(event));
}

void EventRecorder::ReportEvent(const std::string& name, const EventParams& params) {
    Record({"analytics", name, params});
}

void EventRecorder::SendEventsBuffer() { ++flushes; }

void EventRecorder::ReportUserProfile() { Record({"analytics", "user_profile", {}}); }

void EventRecorder::InitAttribution(const std::string& developerKey) { bHasKey = !developerKey.empty(); }

void EventRecorder::SendAttributionEvent(const std::string& name, const EventParams& params) {
    Record({"attribution", name, params});
}

// Clears what is held in memory; lines already in the file stay.
void EventRecorder::Reset() { *this = EventRecorder{}; }

}  // namespace engine::services
