#pragma once
// Opening a web page in the player's browser: only https links, handed to xdg-open as one
// argument of its argument vector, never through a shell.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::services {

// Starts a program from its argument vector (argv[0] is the program); false when it could not.
using ProgramSpawner = std::function<bool(const std::vector<std::string>& argv)>;

// An https link with a host and no blank or control character.
[[nodiscard]] bool IsHttpsLink(std::string_view url);
// True when the browser was started; anything but an https link is refused with a log line.
bool OpenHttpsLink(const std::string& url);
// The system's way: posix_spawnp, no shell; finished children are collected on the next call.
bool SpawnWithoutShell(const std::vector<std::string>& argv);
// Replaces the way programs are started (tests); an empty one restores the system's.
// Returns the previous one.
ProgramSpawner SetProgramSpawner(ProgramSpawner spawner);
// The one in use.
[[nodiscard]] const ProgramSpawner& CurrentProgramSpawner();

}  // namespace engine::services
