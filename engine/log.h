#pragma once
// The log: info, warning and error lines with an optional context object. Tests install a
// capture sink.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string context;  // name of the emitting object, empty when none
};

class Debug {
public:
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);

    static void Write(LogLevel level, std::string_view message, const Object* context);
};

// While alive, every log line is also recorded here (and stderr stays quiet unless asked).
class LogCapture {
public:
    explicit LogCapture(bool echoToStderr = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<LogEntry>& Entries() const noexcept { return entries; }
    [[nodiscard]] int Count(LogLevel level) const;
    [[nodiscard]] int Count(LogLevel level, std::string_view containing) const;
    [[nodiscard]] bool Contains(std::string_view text) const;
    void Clear() { entries.clear(); }

private:
    friend class Debug;
    std::vector<LogEntry> entries;
    bool echo;
    LogCapture* previous;
};

}  // namespace engine
