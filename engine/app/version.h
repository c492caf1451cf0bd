#pragma once
// The application's version, as the build's project version states it ("0.1.0").

namespace engine {

[[nodiscard]] const char* ApplicationVersion() noexcept;

}  // namespace engine
