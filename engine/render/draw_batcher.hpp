#pragma once
// Sorts the draw items of one pass and merges neighbours that share texture, material and mask
// state into batches, on the CPU only; the renderer sends the result to the GPU.
//
// Order: sorting layer, then order in layer, then z (farther, i.e. larger z, first), then the order
// of submission. A sorting group sorts as one item among its siblings by its own key; its members
// sort among themselves. Masks are items drawn into the stencil only, on one of eight channels,
// before the pass's other items; an item opts in to show only inside or only outside the masks of
// chosen channels.
//
// Geometry is transformed to world space when added, so the caller's vertices and matrices need
// not outlive the call.
//
// The buffers keep their room from one pass to the next, so that a pass as large as the last one
// allocates nothing; room that no pass has used for a while (a celebration's confetti over, a game
// left for the menu) is let go.

#include "engine/data/enum_table.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"

#include <glm/mat4x4.hpp>

#include <array>
#include <span>
#include <vector>

namespace engine {

template <class T>
class FieldTable;

struct SortKey {
    int layer = 0;  // sorting layer's rank
    int order = 0;  // order in layer
    static void Fields(FieldTable<SortKey>& t);
    friend bool operator==(const SortKey&, const SortKey&) = default;
};

using SortingGroupId = int32_t;
inline constexpr SortingGroupId NoSortingGroup = -1;
// Groups inside groups, at most this deep.
inline constexpr int MaxSortingDepth = 8;

PELLO_ENUM(MaskInteraction, int, None, VisibleInside, VisibleOutside)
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

// A vertex in world space, as the GPU takes it.
struct BatchVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::u8vec4 color;    // premultiplied
    glm::u8vec4 overlay;  // fill colour and amount
    glm::vec2 local;
};

struct DrawBatch {
    uint32_t firstIndex = 0;  // into SortedIndices()
    uint32_t indexCount = 0;
    const Texture* texture = nullptr;
    const Material* material = nullptr;
    int writesMask = -1;
    MaskInteraction interaction = MaskInteraction::None;
    uint8_t channels = 0xFF;
    float alphaCutoff = -1;  // fragments at or below it are dropped; masks only
};

class DrawBatcher final {
public:
    // Clears between which a buffer's room is looked at: one that held at most half of it over
    // those passes, and is large enough to have pages of its own, shrinks to what they held.
    static constexpr int ClearsBetweenLooks = 120;
    static constexpr size_t SpareBytesLetGo = 64 * 1024;

    void Clear();

    SortingGroupId AddSortingGroup(SortKey key, float z = 0, SortingGroupId parent = NoSortingGroup);
    // Adds an item drawn with `texture` (the settings' own is not read). Items under a flat or
    // non-finite matrix are left out, the latter with a warning. Throws on bad indices or channels.
    void Add(std::span<const Vertex> vertices, std::span<const uint32_t> indices, const glm::mat4& model,
             const DrawSettings& settings, const Texture* texture);
    // Sorts and merges what was added since Clear.
    void Build();

    size_t ItemCount() const noexcept { return _items.size(); }
    const std::vector<BatchVertex>& Vertices() const noexcept { return _vertices; }
    // The vertices added so far from `first` on, to reshape an item before Build (its indices
    // and the order stay as they were).
    std::span<BatchVertex> VerticesFrom(size_t first) noexcept {
        return std::span<BatchVertex>(_vertices).subspan(std::min(first, _vertices.size()));
    }
    const std::vector<uint32_t>& SortedIndices() const noexcept { return _sortedIndices; }
    const std::vector<DrawBatch>& Batches() const noexcept { return _batches; }
    // Whether two materials can share a draw call: their shader takes no per-batch values, or they are equal.
    static bool CanShare(const Material& a, const Material& b) noexcept;
    // Bytes the buffers hold room for, used or not.
    size_t HeldBytes() const noexcept;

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
    static bool Before(const Item& a, const Item& b) noexcept;
    // Lets go of the room no pass used since the last look.
    void LetSpareRoomGo();
    // Calls f(buffer, index) for each of the batcher's buffers, indexed as _mostHeld counts them.
    template <class Self, class F>
    static void ForEachBuffer(Self& self, F&& f);

    uint32_t _sequence = 0;
    std::vector<Group> _groups;
    std::vector<Item> _items;
    std::vector<Material> _materials;
    std::vector<BatchVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<uint32_t> _sortedIndices;
    std::vector<uint32_t> _order;
    std::vector<DrawBatch> _batches;
    // The most each buffer held in a pass since the last look.
    std::array<size_t, 8> _mostHeld{};
    int _clears = 0;
};

}  // namespace engine
