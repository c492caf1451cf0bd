/*
 * Checks a link and hands it to the desktop's opener as a child process. OpenHttpsLink refuses
 * what IsHttpsLink rejects, then calls the installed spawner, which is SpawnWithoutShell until
 * SetProgramSpawner replaces it. Success means that the opener was started, not that a page
 * appeared, as its exit status is not looked at.
 */
#include "engine/services/external_link.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "engine/log.h"

extern char** environ;

namespace engine::services {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// The opener exits quickly; its finished processes are collected on the next launch.
std::vector<pid_t>& Launched() {
    static std::vector<pid_t> pids;
    return pids;
}

ProgramSpawner& Spawner() {
    static ProgramSpawner spawner = SpawnWithoutShell;
    return spawner;
}

}  // namespace

bool IsHttpsLink(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (!StartsWithNoCase(url, scheme)) return false;
    const std::string_view rest = url.substr(scheme.size());
    const auto hostEnd = rest.find_first_of("/?#");
    if ((hostEnd == std::string_view::npos ? rest : rest.substr(0, hostEnd)).empty()) return false;
    // Nothing the opener could read as a second argument or an option.
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Unsigned, or bytes from 0x80 up could be negative and count as control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

bool OpenHttpsLink(const std::string& url) {
    if (!IsHttpsLink(url)) {
        Debug::LogError("Only https links are opened");
        return false;
    }
    if (!Spawner()({"xdg-open", url})) {
        Debug::LogError("Unable to start xdg-open for a link");
        return false;
    }
    return true;
}

bool SpawnWithoutShell(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // waitpid gives 0 for a child still running, which stays listed. A collected child gives its
    // pid and an unknown one -1, and both leave the list.
    std::erase_if(Launched(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The argument vector has to end in a null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    Launched().push_back(pid);
    return true;
}

ProgramSpawner SetProgramSpawner(ProgramSpawner spawner) {
    ProgramSpawner previous = std::move(Spawner());
    // Never left empty, so OpenHttpsLink can call it unchecked.
    Spawner() = spawner ? std::move(spawner) : ProgramSpawner(SpawnWithoutShell);
    return previous;
}

const ProgramSpawner& CurrentProgramSpawner() { return Spawner(); }

}  // namespace engine::services
