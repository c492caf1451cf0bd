#pragma once
// Pictures without a window: SDL's software renderer into a surface, saved as PNG. Needs no
// display and never starts the video subsystem, so it runs on a build machine as it is.

#include <filesystem>

namespace engine {

struct ScreenshotOptions {
    std::filesystem::path file;
    double after = 0;  // simulated seconds of play before the picture
    int width = 540;
    int height = 960;
};

class Screenshot {
public:
    // The scene as it is now, drawn once at width × height pixels into file.
    static bool Take(const std::filesystem::path& file, int width, int height);
    // --screenshot FILE --after S --size WxH: the game started, stepped `after` simulated
    // seconds in frames of 1/30 s with drawing only in the last one, then ended as a
    // headless run ends.
    static int Run(const ScreenshotOptions& options);
};

}  // namespace engine
