#pragma once
// Geometry for drawing: triangles of vertices in the drawer's local space (units).

#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0};
    glm::vec2 uv{0};
    glm::u8vec4 color{255};  // premultiplied tint
    glm::vec2 local{0};      // 0..1 across the drawn shape, for effects that sweep over it
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Corners counter-clockwise from the bottom left.
    void AddQuad(const std::array<Vertex, 4>& corners);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // Fills every vertex's `local` from its position within the bounds of vertices [first, end).
    void SetLocalFromBounds(size_t first = 0);
};

// An axis-aligned textured rectangle, as text glyphs come.
struct TexturedQuad {
    glm::vec2 min{0};  // local units
    glm::vec2 max{0};
    glm::vec2 uvMin{0};
    glm::vec2 uvMax{1};
    glm::vec4 color{1};  // straight alpha
};

}  // namespace engine
