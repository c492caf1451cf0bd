/*
 * Turns text into Base64 of its bytes XOR-ed with a repeating key, and back. Encrypt copies the
 * value, runs Encode over the copy and then ToBase64; Decrypt goes the other way through
 * FromBase64 and the same Encode, and ends in SanitizeUtf8. An empty key gives an empty string or
 * nullopt, and malformed Base64 gives nullopt.
 */
#include "framework/persistence/xor_encryption.h"

#include <array>
#include <cstdint>

namespace ZarnPlugin {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet, built at compile time: 'A' gives 0, '/' gives 63, and -1 marks a byte
// outside the alphabet. '=' is also -1, so FromBase64 handles it before the lookup.
constexpr std::array<int, 256> DecodeTable() {
    std::array<int, 256> t{};
    for (auto& v : t) v = -1;
    // The bound is 64, not the array's size, which would count the terminating zero as a symbol.
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
    return t;
}
constexpr auto kDecode = DecodeTable();
}  // namespace

// Works in place and is its own inverse, since XOR with the same byte twice restores it. The key
// must not be empty: key[k] is read before the wrap test, and both callers check for that first.
void XOREncryption::Encode(std::string& bytes, std::string_view key) {
    // The key index wraps by hand: a division per byte shows in the save of a big board.
    for (std::size_t i = 0, k = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(bytes[i] ^ key[k]);
        if (++k == key.size()) k = 0;
    }
}

std::string XOREncryption::Encrypt(std::string_view value, std::string_view key) {
    if (key.empty()) return {};
    std::string bytes(value);
    Encode(bytes, key);
    return ToBase64(bytes);
}

std::optional<std::string> XOREncryption::Decrypt(std::string_view value, std::string_view key) {
    if (key.empty()) return std::nullopt;
    auto bytes = FromBase64(value);
    if (!bytes) return std::nullopt;
    Encode(*bytes, key);
    return SanitizeUtf8(*bytes);
}

std::string XOREncryption::ToBase64(std::string_view bytes) {
    // Full length up front, filled with padding: 1 to 3 bytes take 4 characters, 4 bytes take 8,
    // none take 0.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to unsigned char keep bytes above 0x7F from sign-extending over their
        // neighbours. "Man" becomes 0x4D616E, cut into 19, 22, 5, 46: "TWFu".
        const std::uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                                (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        *o++ = kAlphabet[(n >> 18) & 63];
        *o++ = kAlphabet[(n >> 12) & 63];
        *o++ = kAlphabet[(n >> 6) & 63];
        *o++ = kAlphabet[n & 63];
    }
    if (const std::size_t rest = bytes.size() - i; rest > 0) {  // the padding is there already
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        *o++ = kAlphabet[(n >> 18) & 63];
        *o++ = kAlphabet[(n >> 12) & 63];
        // A single left-over byte writes two symbols only, so "M" ends as "TQ==".
        if (rest == 2) *o = kAlphabet[(n >> 6) & 63];
    }
    return out;
}

// Strict: whitespace or a length that is not a multiple of four fails the whole text. Empty text
// is valid and gives an empty string.
std::optional<std::string> XOREncryption::FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            if (c == '=') {
                // Padding only at the very end, and at most two.
                if (i + 4 != text.size() || k < 2) return std::nullopt;
                v[k] = 0;
                ++pad;
            } else {
                // A symbol after padding, as in "TQ=A", is refused.
                if (pad > 0) return std::nullopt;
                v[k] = kDecode[static_cast<unsigned char>(c)];
                if (v[k] < 0) return std::nullopt;
            }
        }
        const std::uint32_t n = (static_cast<std::uint32_t>(v[0]) << 18) | (static_cast<std::uint32_t>(v[1]) << 12) |
                                (static_cast<std::uint32_t>(v[2]) << 6) | static_cast<std::uint32_t>(v[3]);
        out += static_cast<char>((n >> 16) & 0xFF);
        // Each '=' stands for one byte fewer: "TQ==" yields one byte, "TWE=" two.
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

std::string SanitizeUtf8(std::string_view s) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The lead byte gives the length and the first payload bits. A stray continuation byte, or
        // one from 0xF8 up, matches no case and leaves len at 0, which counts as invalid.
        if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        // The length test comes before the loop so that a sequence cut off at the end is never
        // read past it.
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are invalid too.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            ok = false;
        if (ok) {
            out.append(s.substr(i, static_cast<std::size_t>(len)));
            i += static_cast<std::size_t>(len);
        } else {
            // Only one byte is skipped, so the following bytes get their own chance: 0xC3 followed
            // by 'A' gives U+FFFD and then 'A'.
            out += kReplacement;
            ++i;
        }
    }
    return out;
}

}  // namespace ZarnPlugin
