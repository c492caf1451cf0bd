/*
 * Opens web links, encodes text with a XOR key, loads the configuration prefab and remaps numbers
 * between ranges. The link helpers read an address from the settings, or a default, and end in
 * OpenURL, which checks it and hands it to the current program spawner. XorEncryption decodes
 * UTF-8 to UTF-16 units, changes each unit and encodes the result again. LoadConfigPrefab is a
 * routine that waits across frames for an asset callback.
 */
#include "framework/core/utils.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/log.h"
#include "engine/services/external_link.h"
#include "engine/settings.h"

namespace ZarnPlugin {

namespace {

// The size test has to come first, because std::equal reads prefix.size() characters of text. The
// casts keep bytes above 0x7F from reaching std::tolower as negative values, which it does not
// accept.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// An https link as the engine takes it, or the same with http.
bool IsWebLink(std::string_view url) {
    if (engine::services::IsHttpsLink(url)) return true;
    constexpr std::string_view http = "http://";
    return StartsWithNoCase(url, http) && engine::services::IsHttpsLink("https://" + std::string(url.substr(http.size())));
}

// UTF-8 to UTF-16 units. Three-byte forms of lone surrogates pass as those units; a byte that
// starts no sequence stands for U+FFFD.
std::u16string Utf16Units(std::string_view text) {
    std::u16string units;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the sequence length: 0xE2 >> 4 is 0xE, so three bytes. A
        // continuation byte such as 0x82 matches no form and gets 0.
        const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // The length is checked against the end of the text before the loop below reads any
        // continuation byte.
        bool bValid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        char32_t cp = length == 1 ? b : length == 2 ? (b & 0x1Fu) : length == 3 ? (b & 0x0Fu) : (b & 0x07u);
        for (int k = 1; bValid && k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            bValid = (c & 0xC0u) == 0x80u;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        if (!bValid || cp > 0x10FFFF) {
            units.push_back(u'\uFFFD');
            // Only the lead byte is skipped, so what follows a broken sequence is still read: the
            // bytes E2 41 give U+FFFD and then 'A'.
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(length);
        if (cp >= 0x10000) {
            // Splits the 20 bits above 0x10000 into two units: U+1F600 leaves 0xF600, which gives
            // 0xD83D and 0xDE00.
            cp -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
    }
    return units;
}

// The value is not checked for being a surrogate; Utf8FromUnits relies on that to write a lone one
// as three bytes, 0xD841 as ED A1 81.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Pairs of surrogates join; a lone one keeps its own three bytes.
std::string Utf8FromUnits(const std::u16string& units) {
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        const bool bHigh = u >= 0xD800 && u < 0xDC00;
        if (bHigh && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace

bool Utils::OpenURL(const std::string& url, const std::string& /*pageTitle*/) {
    if (!IsWebLink(url)) {
        engine::Debug::LogError("Only http and https links can be opened!");
        return false;
    }
    // The link travels as an argument of its own, so no command line is put together here. True
    // means the spawner reported a start, not that a page was shown.
    if (!engine::services::CurrentProgramSpawner()({"xdg-open", url})) {
        engine::Debug::LogError("Unable to start xdg-open!");
        return false;
    }
    return true;
}

bool Utils::OpenGameStoreUrl() {
    return OpenURL(engine::Settings::GetString("store_url", "https://hollowmere.games/tolvar"));
}

std::string Utils::TermsAndPrivacyUrl() {
    return engine::Settings::GetString("terms_url", "https://hollowmere.games/tolvar/terms");
}

bool Utils::OpenTermsAndPrivacyUrl() { return OpenURL(TermsAndPrivacyUrl()); }

bool Utils::OpenInstagramUrl() {
    return OpenURL(engine::Settings::GetString("instagram_url", "https://www.instagram.com/hollowmeregames"));
}

std::optional<std::string> Utils::XorEncryption(std::string_view EncryptMe, int Key) {
    if (EncryptMe.empty()) return std::nullopt;
    const auto mask = static_cast<char16_t>(static_cast<unsigned>(Key) & 0xFFFFu);
    std::u16string units = Utf16Units(EncryptMe);
    // XOR with the same mask undoes itself: with Key 3, 'A' (0x41) becomes 'B' (0x42), and a
    // second pass turns it back.
    for (char16_t& unit : units) unit = static_cast<char16_t>(unit ^ mask);
    return Utf8FromUnits(units);
}

Utils::Spawner Utils::SetSpawner(Spawner spawner) { return engine::services::SetProgramSpawner(std::move(spawner)); }

engine::Routine Utils::LoadConfigPrefab(engine::Ref<engine::Transform> Parent) {
    struct Load {
        bool done = false;
        engine::Ref<engine::GameObject> made;
    };
    // The callback holds its own share of this record, so it can still write there if the routine
    // is gone by the time it runs.
    auto load = std::make_shared<Load>();
    engine::Assets::InstantiateAsync(ConfigPrefabAddress, nullptr, [load](engine::GameObject* made) {
        load->made = made;
        // A separate flag is needed because a failed load also leaves made null; waiting on made
        // alone would then never end.
        load->done = true;
    });
    while (!load->done) co_await engine::NextFrame{};
    if (!load->made) {
        engine::Debug::LogError("Unable to load Confgis!");
        co_return;
    }
    load->made->transform().SetParent(Parent.Get());
}

float Utils::Remap(float Value, float AOld, float BOld, float ANew, float BNew) {
    // Also prevents a division by zero.
    if (BOld == AOld) return ANew;  // no old range to measure against
    // Not limited to the new range: from 0..10 to 100..200, 5 gives 150 and 15 gives 250.
    return ANew + (Value - AOld) / (BOld - AOld) * (BNew - ANew);
}

float Utils::Remap(float Value, engine::Vector2 From, engine::Vector2 To, bool bClamped) {
    float result = Remap(Value, From.x, From.y, To.x, To.y);
    // Clamping takes To.x as the lower bound and To.y as the upper one, so the 250 of the example
    // above becomes 200.
    if (bClamped) {
        if (result < To.x) result = To.x;
        else if (result > To.y) result = To.y;
    }
    return result;
}

}  // namespace ZarnPlugin
