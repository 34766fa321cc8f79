/*
 * Computes the x, y box around a mesh's vertices; z and the triangles play no part, and no
 * vertices give a default Rect.
 */
#include "engine/render/Mesh.hpp"

#include <algorithm>

namespace engine {

Rect Mesh::bounds() const {
    if (vertices.empty()) return {};
    float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
    for (const Vec3& v : vertices) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
