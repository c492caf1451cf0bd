#pragma once
// Material: what a renderer draws a mesh or sprite with, as plain data: a name, a colour and
// named vector properties (a shader's inputs, for the looks that read them).

#include <string>
#include <unordered_map>

#include "engine/core/math.h"

namespace engine {

struct Material {
    std::string name;
    Color color = Color::white();
    std::unordered_map<std::string, Vector4> vectors;

    void SetVector(const std::string& property, Vector4 value) { vectors[property] = value; }
    // The zero vector for a property never set.
    [[nodiscard]] Vector4 GetVector(const std::string& property) const {
        const auto found = vectors.find(property);
        return found == vectors.end() ? Vector4{} : found->second;
    }
};

}  // namespace engine
