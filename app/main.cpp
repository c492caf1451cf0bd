// tolvar-game: the game in a window; headless for a number of simulated seconds; or one picture.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/app/runner.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/desktop_ads.h"
#include "engine/services/user_data.h"
#include "engine/render/screenshot.h"
#include "engine/render/window.h"
#include "game/content/data_folder.h"
#include "game/content/game_content.h"

namespace {

struct Options {
    bool headless = false;
    double seconds = 0;
    const char* screenshot = nullptr;
    double after = 0;
    int width = 540;
    int height = 960;
};

bool ParseSeconds(std::string_view text, double& out) {
    char* end = nullptr;
    const std::string s(text);
    const double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0' || !(v >= 0) || v > 1e7) return false;
    out = v;
    return true;
}

// "WxH", each side 1..16384.
bool ParseSize(std::string_view text, int& width, int& height) {
    const std::string s(text);
    char* end = nullptr;
    const long w = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str() || (*end != 'x' && *end != 'X')) return false;
    const char* second = end + 1;
    const long h = std::strtol(second, &end, 10);
    if (end == second || *end != '\0' || w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: tolvar-game [--size WxH]\n"
                 "       tolvar-game --headless --seconds N\n"
                 "       tolvar-game --screenshot FILE --after SECONDS [--size WxH]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") o.headless = true;
        else if (arg == "--seconds" && hasValue) {
            if (!ParseSeconds(argv[++i], o.seconds)) return Usage();
        } else if (arg == "--screenshot" && hasValue) o.screenshot = argv[++i];
        else if (arg == "--after" && hasValue) {
            if (!ParseSeconds(argv[++i], o.after)) return Usage();
        } else if (arg == "--size" && hasValue) {
            if (!ParseSize(argv[++i], o.width, o.height)) return Usage();
        } else return Usage();
    }
    if (o.headless && o.screenshot) return Usage();
    // A wrong or empty data folder stops here, before anything is drawn or saved.
    if (const std::string missing = Tolvar::Content::DescribeMissingData(); !missing.empty()) {
        std::fprintf(stderr, "tolvar-game: %s\n", missing.c_str());
        return 1;
    }
    Tolvar::Content::RegisterGameContent();  // before any road starts: the runner opens "Loading"
    // A picture never touches the player's save; playing, in a window or headless, does.
    if (o.screenshot) return engine::Screenshot::Run({o.screenshot, o.after, o.width, o.height});
    engine::PlayerPrefs::UseDefaultFile();
    engine::services::SetUserDataFolder(engine::services::DefaultUserDataFolder());
    if (o.headless) return engine::Runner::RunHeadless(o.seconds);
    // Only a window can show an advertisement; headless runs have none ready.
    engine::services::SetAdMediation(engine::services::MakeDesktopAdMediation());
    return engine::RunWindowed({o.width, o.height, "Tolvar"});
}
