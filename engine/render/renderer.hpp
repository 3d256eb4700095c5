#pragma once
// The batcher: takes draw items for one pass (a camera over a target), sorts them and merges
// neighbours that share texture, material and mask state into as few draw calls as it can.
//
// Order: sorting layer, then order in layer, then z (farther, i.e. larger z, first), then the order
// of submission. A sorting group sorts as one item among its siblings by its own key; its members
// sort among themselves. Masks are items drawn into the stencil only, on one of eight channels,
// before the pass's other items; an item opts in to show only inside or only outside the masks of
// chosen channels. Nothing is culled: mirrored and back-turned geometry draws as it faces.
//
// Geometry is transformed to world space on the CPU when submitted, so the caller's vertices and
// matrices need not outlive the call. Textures must live until End.

#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/sprite_mesh.hpp"
#include "engine/render/texture.hpp"

#include <glm/mat4x4.hpp>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct SortKey {
    int layer = 0;  // sorting layer's rank
    int order = 0;  // order in layer
    friend bool operator==(const SortKey&, const SortKey&) = default;
};

using SortingGroupId = int32_t;
inline constexpr SortingGroupId NoSortingGroup = -1;
// Groups inside groups, at most this deep.
inline constexpr int MaxSortingDepth = 8;

enum class MaskInteraction { None, VisibleInside, VisibleOutside };
inline constexpr int MaskChannelCount = 8;

struct DrawSettings {
    const Texture* texture = nullptr;  // a white pixel when null
    Material material;
    SortKey sort;
    SortingGroupId group = NoSortingGroup;
    MaskInteraction maskInteraction = MaskInteraction::None;
    uint8_t maskChannels = 0xFF;  // which channels' masks count for the interaction
    // 0..7 makes the item a mask on that channel: it writes the stencil where its alpha exceeds the
    // cutoff, and no colour.
    int writesMask = -1;
    float maskAlphaCutoff = 0.5f;
};

struct RenderStats {
    int drawCalls = 0;  // every draw call, masks included
    int batches = 0;    // merged runs of coloured items
    int items = 0;
    int vertices = 0;
    int passes = 0;
    // GPU memory of all textures alive, in MiB.
    static double TextureMiB() noexcept;
};

class Renderer final : public Object {
public:
    // Needs the drawing context current; throws otherwise, or when a shader fails to build.
    Renderer();
    ~Renderer() override;

    // Seconds on the frame clock, for moving materials (shine, wave).
    void SetTime(double seconds) noexcept { _time = seconds; }

    // Opens a pass over the window's surface of `size` pixels, or over a render texture. Clears the
    // colour when given one, and always the masks.
    void BeginScreen(glm::ivec2 size, const Camera& camera, std::optional<glm::vec4> clear = std::nullopt);
    void Begin(RenderTexture& target, const Camera& camera, std::optional<glm::vec4> clear = std::nullopt);
    // Sorts, merges and draws what was submitted, and closes the pass.
    void End();

    // A group for this pass; its z is its distance as an item's.
    SortingGroupId AddSortingGroup(SortKey key, float z = 0, SortingGroupId parent = NoSortingGroup);

    void Draw(std::span<const Vertex> vertices, std::span<const uint32_t> indices, const glm::mat4& model,
              const DrawSettings& settings);
    void Draw(const Mesh& mesh, const glm::mat4& model, const DrawSettings& settings) {
        Draw(mesh.vertices, mesh.indices, model, settings);
    }
    // Textured rectangles, such as a line of glyphs from one atlas.
    void DrawQuads(std::span<const TexturedQuad> quads, const glm::mat4& model, const DrawSettings& settings);
    // A sprite with its own texture (the settings' texture is ignored).
    void DrawSprite(const Sprite& sprite, const SpriteStyle& style, const glm::mat4& model, DrawSettings settings);

    // The window surface's pixels (premultiplied, bottom row first).
    Image ReadScreen(glm::ivec2 size) const;

    // Counts since the last ResetStats.
    const RenderStats& Stats() const noexcept { return _stats; }
    void ResetStats() noexcept { _stats = {}; }

    struct Gpu;  // shaders, buffers; private to renderer.cpp

private:
    struct SortNode {
        int layer;
        int order;
        float z;
        uint32_t sequence;
    };
    struct Group {
        SortNode node;
        SortingGroupId parent;
        int depth;
    };
    struct Item {
        uint32_t firstIndex;
        uint32_t indexCount;
        const Texture* texture;
        uint32_t material;
        int writesMask;
        MaskInteraction interaction;
        uint8_t channels;
        float cutoff;
        int depth;
        std::array<SortNode, MaxSortingDepth> path;
    };
    struct GpuVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::u8vec4 color;
        glm::u8vec4 overlay;
        glm::vec2 local;
    };
    static bool Before(const Item& a, const Item& b) noexcept;
    void Open(uint32_t framebuffer, glm::ivec2 size, const Camera& camera, std::optional<glm::vec4> clear);
    Item& Submit(size_t vertexCount, const glm::mat4& model, const DrawSettings& settings, uint32_t& firstVertex,
                 glm::u8vec4& overlay, float& alphaScale);
    void Flush();

    std::unique_ptr<Gpu> _gpu;
    Ref<Texture> _white;
    bool _open = false;
    glm::ivec2 _targetSize{0};
    Camera _camera;
    double _time = 0;
    uint32_t _sequence = 0;
    std::vector<Group> _groups;
    std::vector<Item> _items;
    std::vector<Material> _materials;
    std::vector<GpuVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<uint32_t> _sortedIndices;
    std::vector<uint32_t> _order;
    std::vector<Ref<Texture>> _texturesInUse;
    Mesh _scratch;
    RenderStats _stats;
};

}  // namespace engine
