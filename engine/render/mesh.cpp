/*
 * Appends quads as indexed triangles and spreads `local` over a shape from its vertices' bounds.
 */
#include "engine/render/mesh.hpp"

#include <algorithm>

namespace engine {

void Mesh::AddQuad(const std::array<Vertex, 4>& corners) {
    auto first = uint32_t(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    // Two triangles share the first and third corners: after 4 vertices the indices are 4, 5, 6,
    // 4, 6, 7.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Mesh::SetLocalFromBounds(size_t first) {
    if (first >= vertices.size()) return;
    glm::vec2 low(vertices[first].position), high(low);
    for (size_t i = first; i < vertices.size(); ++i) {
        low = glm::min(low, glm::vec2(vertices[i].position));
        high = glm::max(high, glm::vec2(vertices[i].position));
    }
    // A flat side would divide by zero; with this floor its `local` is 0.
    glm::vec2 extent = glm::max(high - low, glm::vec2(1e-6f));
    for (size_t i = first; i < vertices.size(); ++i)
        vertices[i].local = (glm::vec2(vertices[i].position) - low) / extent;
}

}  // namespace engine
