/*
 * Looks settings up as text, first in the environment and then in a map read from a JSON file. The
 * file is read at the first lookup that the environment does not answer and kept until Reload,
 * while the environment is asked every time. GetBool builds on GetString, so both follow the same
 * order.
 */
#include "engine/settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/log.h"

namespace engine {

namespace {

struct SettingsState {
    bool loaded = false;
    std::map<std::string, std::string> values;
};

SettingsState& S() {
    static SettingsState state;
    return state;
}

// Whatever the file is (a folder, unreadable, half written), the game starts on the defaults.
void Read(const std::string& path, std::map<std::string, std::string>& values) {
    std::error_code ec;
    const auto type = std::filesystem::status(path, ec).type();
    if (type == std::filesystem::file_type::not_found) return;  // no settings file: every default holds
    if (ec || type != std::filesystem::file_type::regular) {
        Debug::LogWarning("Settings file is not a readable file; using defaults: " + path);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogWarning("Settings file cannot be read; using defaults: " + path);
        return;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions off, bad JSON gives a discarded value instead of throwing.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogWarning("Settings file is not a JSON object; using defaults: " + path);
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        // Values are kept as text: true becomes "true" and 0.5 becomes "0.5". Nulls, arrays and
        // nested objects are skipped, so their keys fall to the default.
        if (value.is_string()) values[key] = value.get<std::string>();
        else if (value.is_boolean()) values[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number()) values[key] = value.dump();
    }
}

void Load() {
    SettingsState& s = S();
    if (s.loaded) return;
    // Set before the reading, so a missing or bad file is tried, and warned of, once and not at
    // every lookup.
    s.loaded = true;
    s.values.clear();
    const std::string path = Settings::FilePath();
    if (path.empty()) return;
    // Filled apart from the shared map, so an exception halfway leaves no partial settings behind.
    std::map<std::string, std::string> values;
    try {
        Read(path, values);
    } catch (const std::exception& e) {  // a stream error from the library: still only a bad file
        Debug::LogWarning("Settings file cannot be read (" + std::string(e.what()) + "); using defaults: " + path);
        return;
    }
    s.values = std::move(values);
}

// "ads_fill_rate" becomes "TOLVAR_ADS_FILL_RATE". Anything but a letter or digit turns into an
// underscore, so "a.b" and "a-b" share one variable.
std::string EnvName(const std::string& key) {
    std::string name = "TOLVAR_";
    for (const char c : key) name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : '_';
    return name;
}

}  // namespace

std::string Settings::FilePath() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/tolvar/settings.json";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/tolvar/settings.json";
    return {};
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    // A variable that is set but empty still counts and hides the file's value.
    if (const char* env = std::getenv(EnvName(key).c_str()); env) return env;
    Load();
    const auto it = S().values.find(key);
    return it == S().values.end() ? defaultValue : it->second;
}

bool Settings::GetBool(const std::string& key, bool defaultValue) {
    // The default goes in as a word, so a missing key comes back as the default. The number 1 in
    // the file reads as true, while an unknown word such as "maybe" gives the default.
    std::string v = GetString(key, defaultValue ? "true" : "false");
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (v == "1" || v == "true" || v == "yes" || v == "on") return true;
    if (v == "0" || v == "false" || v == "no" || v == "off") return false;
    return defaultValue;
}

// Only marks the values as stale; the next Load clears them.
void Settings::Reload() { S().loaded = false; }

}  // namespace engine
