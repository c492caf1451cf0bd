/*
 * Sends log lines to stderr and to the newest live LogCapture. Log, LogWarning and LogError all
 * pass through Write, which records the entry in activeCapture, if there is one, and lets its echo
 * flag decide whether to print. Captures form a chain through previous, and only the one at its
 * head records.
 */
#include "engine/log.h"

#include <cstdio>

#include "engine/core/object.h"

namespace engine {

namespace {
LogCapture* activeCapture = nullptr;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Debug::Log(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Debug::LogWarning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Debug::LogError(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Debug::Write(LogLevel level, std::string_view message, const Object* context) {
    // The entry owns copies of the text and the name, so a captured line stays readable after the
    // caller's buffer or the object is gone.
    LogEntry entry{level, std::string(message), context ? context->name : std::string()};
    bool echo = true;
    if (activeCapture) {
        echo = activeCapture->echo;
        activeCapture->entries.push_back(entry);
    }
    if (!echo) return;
    if (entry.context.empty()) std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
    else std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(level), entry.message.c_str(), entry.context.c_str());
}

// The initializer saves the old head in previous before the body replaces it.
LogCapture::LogCapture(bool echoToStderr) : echo(echoToStderr), previous(activeCapture) { activeCapture = this; }
// Captures usually end in the reverse order of their start, but a fixture that starts afresh
// may end an older one first: it leaves the chain wherever it sits.
LogCapture::~LogCapture() {
    if (activeCapture == this) {
        activeCapture = previous;
        return;
    }
    // With A, B and C started in that order, ending B finds C, whose previous is B, and points it
    // at A.
    for (LogCapture* c = activeCapture; c; c = c->previous)
        if (c->previous == this) {
            c->previous = previous;
            return;
        }
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries) n += e.level == level;
    return n;
}

int LogCapture::Count(LogLevel level, std::string_view containing) const {
    int n = 0;
    // An empty text is found in every message, so the result is then the plain count for the
    // level.
    for (const auto& e : entries) n += e.level == level && e.message.find(containing) != std::string::npos;
    return n;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& e : entries)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
