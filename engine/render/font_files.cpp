/*
 * Finds three font files on disk once and keeps their paths for the life of the process. Each
 * lookup first runs fc-match as a child process and takes its answer only when family, weight and
 * file all check out. Failing that, it walks a list of fixed paths in order. A font found neither
 * way is logged as an error and stays an empty string, so users of the result have to test for
 * that.
 */
#include "engine/render/font_files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "engine/log.h"

extern char** environ;

namespace engine {

namespace {

// Each byte goes through unsigned char because tolower is undefined for the negative values a
// plain char can hold, as in UTF-8 names.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Runs a program (found on PATH, no shell) and returns what it printed, or nothing on failure.
std::string Capture(std::vector<std::string> args) {
    int fds[2];
    // Both ends close on exec; the child keeps only the copy that dup2 puts on its standard
    // output.
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go before reading starts: while it stays open, read never
    // reports end of file and the loop would hang.
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        std::array<char, 1024> buf;
        for (;;) {
            const ssize_t n = read(fds[0], buf.data(), buf.size());
            if (n > 0) out.append(buf.data(), static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR) break;
        }
    }
    close(fds[0]);
    if (rc != 0) return {};
    int status = 0;
    // Waiting comes after the pipe is drained, since a child blocked on a full pipe would never
    // exit. It also reaps the process.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return out;
}

bool IsFile(const std::string& path) {
    // With an error code the check returns false for an unreadable path instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::vector<std::string> InFolders(const std::vector<std::string>& folders, const std::string& file) {
    std::vector<std::string> out;
    for (const auto& f : folders) out.push_back(f + "/" + file);
    return out;
}

std::string Locate(const std::string& pattern, const std::string& family, bool bold,
                   const std::vector<std::string>& fallbacks) {
    std::string found = FontFiles::AskFontconfig(pattern, family, bold);
    if (found.empty()) found = FontFiles::FirstExisting(fallbacks);
    if (found.empty()) Debug::LogError("Font not found: " + pattern + " (install the font package)");
    return found;
}

}  // namespace

std::string FontFiles::AskFontconfig(const std::string& pattern, const std::string& family, bool bold) {
    const std::string out = Capture({"fc-match", "-f", "%{family}\t%{style}\t%{file}", pattern});
    std::istringstream in(out);
    std::string families, styles, file;
    // Empty output, or a line with fewer than three fields, ends here as not found.
    if (!std::getline(in, families, '\t') || !std::getline(in, styles, '\t') || !std::getline(in, file)) return {};
    // Exactly the family: "DejaVu Sans Mono" standing in for "DejaVu Sans" would not do.
    bool familyMatches = false;
    std::istringstream names(families);
    // One font can list several names separated by commas; a match with one of them is enough.
    for (std::string name; std::getline(names, name, ',');) familyMatches |= Lower(name) == Lower(family);
    if (!familyMatches) return {};
    // The weight must agree both ways: a bold face is refused for the regular font, and "Book" for
    // the bold one.
    if ((Lower(styles).find("bold") != std::string::npos) != bold) return {};
    return IsFile(file) ? file : std::string();
}

std::string FontFiles::FirstExisting(const std::vector<std::string>& candidates) {
    for (const auto& c : candidates)
        if (IsFile(c)) return c;
    return {};
}

const FontFiles& FontFiles::Located() {
    // The first call does the lookups; fonts installed later go unnoticed until a restart.
    static const FontFiles files = [] {
        // Debian and Ubuntu first, then Arch, Fedora and hand installs.
        const std::vector<std::string> dejavu = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                                 "/usr/share/fonts/dejavu-sans-fonts", "/usr/share/fonts/dejavu",
                                                 "/usr/local/share/fonts"};
        const std::vector<std::string> noto = {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/noto",
                                               "/usr/share/fonts/google-noto-emoji", "/usr/share/fonts/TTF",
                                               "/usr/local/share/fonts"};
        FontFiles f;
        f.regular = Locate("DejaVu Sans:style=Book", "DejaVu Sans", false, InFolders(dejavu, "DejaVuSans.ttf"));
        f.bold = Locate("DejaVu Sans:bold", "DejaVu Sans", true, InFolders(dejavu, "DejaVuSans-Bold.ttf"));
        f.emoji = Locate("Noto Color Emoji", "Noto Color Emoji", false, InFolders(noto, "NotoColorEmoji.ttf"));
        return f;
    }();
    return files;
}

}  // namespace engine
