#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

std::optional<float> ReadWavSeconds(const std::filesystem::path& file) {
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return std::nullopt;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) return std::nullopt;

    std::uint32_t byteRate = 0;
    std::uintmax_t at = riff.size();
    // A few chunks at most precede the samples; the bound keeps a hostile file from spinning us.
    for (int chunk = 0; chunk < 64 && at + 8 <= fileSize; ++chunk) {
        std::array<unsigned char, 8> head{};
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
        const std::uint32_t size = U32(head.data() + 4);
        const std::uintmax_t body = at + head.size();
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> fmt{};
            if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return std::nullopt;
            byteRate = U32(fmt.data() + 8);
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;  // no format before the samples, or a broken one
            // A truncated file plays what it has.
            const std::uintmax_t bytes = std::min<std::uintmax_t>(size, fileSize - body);
            return static_cast<float>(static_cast<double>(bytes) / byteRate);
        }
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    return std::nullopt;
}

}  // namespace engine
