/*
 * Tests reading the length of a WAV file from its header. Small helpers build the files from
 * bytes: numbers are wrapped into chunks and chunks into a RIFF body, so a case can spoil one part
 * and keep the rest valid. The cases go in turn through one temporary file.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Low byte first, as RIFF wants it: 44100 is 0xAC44 and becomes 44 AC 00 00.
std::string U32(std::uint32_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff), static_cast<char>(v >> 16 & 0xff),
            static_cast<char>(v >> 24 & 0xff)};
}
std::string U16(std::uint16_t v) { return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}; }

// Takes the size apart from the body, so that a header can claim more than follows. It adds no
// padding.
std::string Chunk(const std::string& id, const std::string& body, std::uint32_t claimedSize) {
    return id + U32(claimedSize) + body;
}
std::string Chunk(const std::string& id, const std::string& body) {
    // An odd body gets a pad byte that the size leaves out: "abc" claims 3 and takes 4.
    return Chunk(id, body, static_cast<std::uint32_t>(body.size())) + (body.size() % 2 ? std::string(1, '\0') : "");
}
// Mono 16-bit PCM at the given rate: byte rate = 2 x rate.
std::string Fmt(std::uint32_t rate, std::uint32_t byteRate) {
    return Chunk("fmt ", U16(1) + U16(1) + U32(rate) + U32(byteRate) + U16(2) + U16(16));
}
// The RIFF size counts the 4 bytes of "WAVE" and the chunks, but not the 8 bytes before them.
std::string Riff(const std::string& chunks) { return "RIFF" + U32(static_cast<std::uint32_t>(chunks.size() + 4)) + "WAVE" + chunks; }

TEST(ReadWavSeconds, ReadsTheLengthFromTheHeaderAndRefusesWhatIsNotAWav) {
    const std::string second(44100, '\0');  // one second at 22.05 kHz mono 16-bit
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<float> seconds;
    };
    // Length is sample bytes present over byte rate: 22050 / 44100 = 0.5 for the truncated file
    // despite its claim, and 44100 / 176400 = 0.25. Fmt writes one channel even for the stereo
    // case, which differs only in its rates.
    const Case cases[] = {
        {"plain", Riff(Fmt(22050, 44100) + Chunk("data", second)), 1.f},
        {"odd chunk before the samples", Riff(Fmt(22050, 44100) + Chunk("LIST", "abc") + Chunk("data", second)), 1.f},
        {"truncated samples", Riff(Fmt(22050, 44100) + Chunk("data", second.substr(0, 22050), 44100)), 0.5f},
        {"stereo 44.1 kHz", Riff(Fmt(44100, 176400) + Chunk("data", second)), 0.25f},
        {"zero byte rate", Riff(Fmt(22050, 0) + Chunk("data", second)), std::nullopt},
        {"samples before format", Riff(Chunk("data", second) + Fmt(22050, 44100)), std::nullopt},
        {"short format", Riff(Chunk("fmt ", "abcd") + Chunk("data", second)), std::nullopt},
        {"no samples chunk", Riff(Fmt(22050, 44100)), std::nullopt},
        {"huge chunk size", Riff(Fmt(22050, 44100) + Chunk("junk", "", 0xfffffff0u) + Chunk("data", second)), std::nullopt},
        {"not RIFF", "RIFX" + Riff(Fmt(22050, 44100)).substr(4), std::nullopt},
        {"text", "hello, this is no sound at all", std::nullopt},
        {"empty", "", std::nullopt},
    };
    const fs::path file = fs::temp_directory_path() / ("tolvar-wav-" + std::to_string(::getpid()) + ".wav");
    for (const auto& c : cases) {
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // they are read.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        const auto got = engine::ReadWavSeconds(file);
        // Asserted first, because the comparison below dereferences both values.
        ASSERT_EQ(got.has_value(), c.seconds.has_value()) << c.what;
        if (got) {
            EXPECT_FLOAT_EQ(*got, *c.seconds) << c.what;
        }
    }
    fs::remove(file);
    EXPECT_EQ(engine::ReadWavSeconds(file), std::nullopt) << "missing file";
}

}  // namespace
