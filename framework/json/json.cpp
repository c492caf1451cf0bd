/*
 * Reads a whole file into a string, the first step of loading a configuration file.
 */
#include "framework/json/json.h"

#include <fstream>
#include <sstream>

namespace ZarnPlugin {

bool ReadTextFile(const std::filesystem::path& path, std::string& text, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path.string();
        return false;
    }
    std::ostringstream buffer;
    // An empty file sets failbit on buffer, not on in, so it still succeeds with empty text.
    buffer << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "cannot read " + path.string();
        return false;
    }
    text = std::move(buffer).str();
    return true;
}

}  // namespace ZarnPlugin
