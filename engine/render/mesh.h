#pragma once
// Mesh: vertices with colours and texture coordinates, and the triangles between them, as plain
// data. MeshFilter holds an object's mesh, MeshRenderer the material it is drawn with.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<int> triangles;  // three vertex indices a triangle
};

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

class MeshRenderer : public Component {
public:
    std::shared_ptr<Material> material;
};

}  // namespace engine
