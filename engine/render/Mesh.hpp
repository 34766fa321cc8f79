#pragma once
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

// Triangles in an object's space: `vertices`, one texture coordinate per vertex in `uv` (0..1, v up
// from the bottom of the picture), optional per-vertex `colors`, and `triangles` as index triples.
// Game code may rewrite the arrays every step.
class Mesh {
public:
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;

    void Clear() {
        vertices.clear();
        uv.clear();
        colors.clear();
        triangles.clear();
    }
    // Bounds of the vertices (x, y) in the object's space.
    Rect bounds() const;
};

}  // namespace engine
