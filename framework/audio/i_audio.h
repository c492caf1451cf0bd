#pragma once
// IAudio: what a caller needs to play an effect by id. The game's sound manager is the one
// implementation; tests put a recorder in its place.

#include <cstdint>
#include <string>

namespace ZarnPlugin {

class IAudio {
public:
    virtual ~IAudio() = default;
    // True when a clip was started; every refusal is quiet.
    virtual bool PlaySound(const std::string& ID, std::int32_t Index) = 0;
};

}  // namespace ZarnPlugin
