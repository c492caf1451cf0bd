#pragma once
// Repeating-key XOR over UTF-8 bytes with a Base64 text form. It hides saves from casual
// reading and nothing more: never store a secret through it.

#include <optional>
#include <string>
#include <string_view>

namespace ZarnPlugin {

class XOREncryption {
public:
    // Base64 of value XOR-ed with the repeated key; empty when the key is empty.
    static std::string Encrypt(std::string_view value, std::string_view key);
    // The inverse; nothing when value is not Base64 or the key is empty. Invalid UTF-8 in the
    // result becomes replacement characters.
    static std::optional<std::string> Decrypt(std::string_view value, std::string_view key);

    static std::string ToBase64(std::string_view bytes);
    static std::optional<std::string> FromBase64(std::string_view text);

private:
    static void Encode(std::string& bytes, std::string_view key);
};

// Replaces every invalid UTF-8 sequence with U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);

}  // namespace ZarnPlugin
