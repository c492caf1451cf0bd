/*
 * Turns JSON text into a table from sprite address to how that sprite is drawn. Load reads the
 * file and hands its text to Parse, which checks each entry field by field and stores it only when
 * every check has passed. Find then answers lookups from the table, and RegisterWithAssets makes
 * its addresses known to Assets. Once Parse has returned, nothing here changes the table.
 */
#include "engine/render/sprite_catalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/assets.h"
#include "engine/log.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only logs. Each caller follows it with continue, which is what keeps the broken entry out of the
// table.
void Complain(std::string_view source, const std::string& id, const std::string& why) {
    Debug::LogError(std::string(source) + ": sprite \"" + id + "\" " + why);
}

// Four finite, non-negative numbers; together no wider or taller than anything sensible.
bool ParseBorder(const nlohmann::json& value, SpriteBorder& out) {
    if (!value.is_array() || value.size() != 4) return false;
    float parts[4];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!value[i].is_number()) return false;
        const double v = value[i].get<double>();
        // Written as a negation so that NaN fails too; v < 0 would let it through.
        if (!(v >= 0) || v > 16384) return false;
        parts[i] = static_cast<float>(v);
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace

// Leaves out untouched unless the whole text is good. Alpha starts at 1, so six digits give an
// opaque colour: "#FF8000" becomes 1, 128 / 255 (about 0.5), 0 and 1. The length check up front
// guarantees that text[i + 1] exists.
bool ParseHexColor(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

SpriteCatalogue SpriteCatalogue::Load() {
    const auto path = Assets::ResolveData("sprites.json");
    std::ifstream in;
    if (path) in.open(*path, std::ios::binary);
    if (!in) {
        Debug::LogError("sprites.json not found in the data folder " + Assets::DataFolder().string());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

SpriteCatalogue SpriteCatalogue::Parse(std::string_view json, std::string_view source) {
    SpriteCatalogue catalogue;
    // With exceptions turned off, bad JSON comes back as a discarded value, tested below.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError(std::string(source) + ": not a JSON object of sprite entries");
        return catalogue;
    }
    for (const auto& [id, entry] : doc.items()) {
        if (!entry.is_object()) {
            Complain(source, id, "is not an object");
            continue;
        }
        SpriteLook look;
        const auto glyph = entry.find("glyph");
        const auto file = entry.find("file");
        const auto tint = entry.find("tint");
        const auto border = entry.find("border");
        // Equal means both or neither is there. Past this check exactly one of the two iterators
        // can be dereferenced, so the else branch below uses file without asking again.
        if ((glyph != entry.end()) == (file != entry.end())) {
            Complain(source, id, "needs exactly one of \"glyph\" and \"file\"");
            continue;
        }
        if (glyph != entry.end()) {
            // The type test must come first: get_ref throws on a value that is not a string.
            if (!glyph->is_string() || glyph->get_ref<const std::string&>().empty()) {
                Complain(source, id, "has an empty or non-text glyph");
                continue;
            }
            look.glyph = glyph->get<std::string>();
        } else {
            if (!file->is_string()) {
                Complain(source, id, "has a non-text file");
                continue;
            }
            const std::string& name = file->get_ref<const std::string&>();
            // A plain name under data/sprites/: "/etc/x" would otherwise become sprites//etc/x.
            const bool plain = !name.empty() && !std::filesystem::path(name).is_absolute();
            const auto resolved = plain ? Assets::ResolveData("sprites/" + name) : std::nullopt;
            if (!resolved) {
                Complain(source, id, "names a file outside data/sprites/");
                continue;
            }
            look.file = *resolved;
        }
        if (tint != entry.end() && (!tint->is_string() || !ParseHexColor(tint->get<std::string>(), look.tint))) {
            Complain(source, id, "has a tint that is not #RRGGBB");
            continue;
        }
        if (border != entry.end() && !ParseBorder(*border, look.border)) {
            Complain(source, id, "has a border that is not [left, bottom, right, top] in pixels");
            continue;
        }
        catalogue.looks.emplace(id, std::move(look));
    }
    return catalogue;
}

// The pointer leads into the table, so it lasts only as long as the catalogue keeps that entry;
// null means an unknown address.
const SpriteLook* SpriteCatalogue::Find(const std::string& id) const {
    const auto it = looks.find(id);
    return it == looks.end() ? nullptr : &it->second;
}

void SpriteCatalogue::RegisterWithAssets() const {
    // Ids that Assets already finds are left alone.
    for (const auto& [id, look] : looks)
        if (!Assets::FindSprite(id)) Assets::RegisterSprite(id);
}

}  // namespace engine
