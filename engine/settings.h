#pragma once
// Settings: $XDG_CONFIG_HOME/tolvar/settings.json (or ~/.config/tolvar/settings.json), each
// value overridable by an environment variable TOLVAR_<KEY IN UPPER CASE>. Values are never
// logged: some of them are keys.

#include <optional>
#include <string>

namespace engine {

class Settings {
public:
    // The environment first, then the file, then the default.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool GetBool(const std::string& key, bool defaultValue = false);
    // Forget what was read (tests change the environment or the file).
    static void Reload();
    // Where the file lives.
    static std::string FilePath();
};

}  // namespace engine
