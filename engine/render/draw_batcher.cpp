/*
 * Gathers one pass's meshes into shared vertex and index buffers, sorts them as items and joins
 * neighbours of equal state into batches. A group must be added before its members, then Add
 * copies each mesh in, Build orders the items, and Clear starts the next pass and ends the life of
 * its group ids. Vertices stay where Add put them; only their indices are copied out in draw
 * order. Groups and items take numbers from one sequence, which settles ties. Batches point into
 * the material list, so they hold only until the next Add or Clear.
 */
#include "engine/render/draw_batcher.hpp"

#include "engine/core/log.hpp"
#include "engine/data/field_table.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

bool IsFinite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

// Clamped before scaling, so the result fits a byte; 0.5 becomes 127.5 and rounds to 128.
uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

void CheckIndices(std::span<const uint32_t> indices, size_t vertexCount) {
    // With no indices the highest counts as 0, which passes unless there are no vertices either;
    // Add returns early for both.
    uint32_t highest = indices.empty() ? 0 : *std::ranges::max_element(indices);
    if (highest >= vertexCount)
        throw std::out_of_range(fmt::format("index {} of a mesh with {} vertices", highest, vertexCount));
}

// Materials whose values ride in the vertices share one shader with no per-batch values.
bool IsVertexMaterial(MaterialKind kind) {
    return kind == MaterialKind::Default || kind == MaterialKind::Fill || kind == MaterialKind::Silhouette;
}

// Shrinks a buffer to `mostHeld` when at most half its room was used and the rest is worth giving back.
template <class T>
void ShrinkUnused(std::vector<T>& buffer, size_t mostHeld) {
    // Room for 10000 vertices shrinks if the most held was 4000, but stays if it was 5000.
    if (buffer.capacity() * sizeof(T) < DrawBatcher::SpareBytesLetGo || buffer.capacity() <= 2 * mostHeld) return;
    std::vector<T> smaller;
    smaller.reserve(mostHeld);
    // Clear leaves _order filled, so there may be entries to keep; their number was counted in
    // mostHeld and fits the room reserved.
    smaller.assign(buffer.begin(), buffer.end());
    buffer.swap(smaller);
}

}  // namespace

template <class Self, class F>
void DrawBatcher::ForEachBuffer(Self& self, F&& f) {
    // The comma fold runs left to right, so a buffer's place in the list below is its slot in
    // _mostHeld; a new buffer needs a slot there too.
    size_t index = 0;
    auto each = [&](auto&... buffers) { (f(buffers, index++), ...); };
    each(self._groups, self._items, self._materials, self._vertices, self._indices, self._sortedIndices, self._order,
         self._batches);
}

void DrawBatcher::Clear() {
    // Sizes are read before the buffers are emptied, as they would all count as 0 afterwards.
    ForEachBuffer(
        *this, [&](const auto& buffer, size_t index) { _mostHeld[index] = std::max(_mostHeld[index], buffer.size()); });
    _sequence = 0;
    _groups.clear();
    _items.clear();
    _materials.clear();
    _vertices.clear();
    _indices.clear();
    _sortedIndices.clear();
    _batches.clear();
    if (++_clears >= ClearsBetweenLooks) LetSpareRoomGo();
}

void DrawBatcher::LetSpareRoomGo() {
    ForEachBuffer(*this, [&](auto& buffer, size_t index) { ShrinkUnused(buffer, _mostHeld[index]); });
    _mostHeld = {};
    _clears = 0;
}

size_t DrawBatcher::HeldBytes() const noexcept {
    size_t bytes = 0;
    ForEachBuffer(*this, [&](const auto& buffer, size_t) { bytes += buffer.capacity() * sizeof(buffer[0]); });
    return bytes;
}

SortingGroupId DrawBatcher::AddSortingGroup(SortKey key, float z, SortingGroupId parent) {
    int depth = 1;
    // A parent must already exist, so its id is lower than its child's: chains cannot loop, and
    // walking up them ends.
    if (parent != NoSortingGroup) {
        if (parent < 0 || size_t(parent) >= _groups.size()) throw std::out_of_range("unknown sorting group");
        depth = _groups[size_t(parent)].depth + 1;
        // An outermost group has depth 1 and the deepest allowed has 7, which leaves the last of a
        // path's 8 places for the item itself.
        if (depth >= MaxSortingDepth)
            throw std::invalid_argument(fmt::format("sorting groups nest deeper than {}", MaxSortingDepth - 1));
    }
    _groups.push_back({{key.layer, key.order, z, _sequence++}, parent, depth});
    return SortingGroupId(_groups.size() - 1);
}

bool DrawBatcher::CanShare(const Material& a, const Material& b) noexcept {
    // A Fill and a Default item may join: the batch names the first one's material, while what
    // differs between them lies in the vertices' colour and overlay.
    if (IsVertexMaterial(a.kind) && IsVertexMaterial(b.kind)) return true;
    return a == b;
}

void DrawBatcher::Add(std::span<const Vertex> vertices, std::span<const uint32_t> indices, const glm::mat4& model,
                      const DrawSettings& settings, const Texture* texture) {
    // Settings are checked before the early returns, so a wrong channel or group is reported even
    // for an empty mesh.
    if (settings.writesMask >= MaskChannelCount)
        throw std::out_of_range(fmt::format("mask channel {} (there are {})", settings.writesMask, MaskChannelCount));
    if (settings.group != NoSortingGroup && (settings.group < 0 || size_t(settings.group) >= _groups.size()))
        throw std::out_of_range("unknown sorting group");
    if (vertices.empty() || indices.empty()) return;
    if (!IsFinite(model)) {
        Log::Warning("a draw item with a non-finite matrix was left out");
        return;
    }
    // A flat matrix (a scale of 0 in x or y) covers no pixel.
    if (model[0][0] * model[1][1] - model[0][1] * model[1][0] == 0) return;
    // Colours are premultiplied and every material scales its result by them, so an item whose
    // every vertex is clear changes no pixel (a faded-out overlay): left out, but for a mask, which
    // may write the stencil all the same. A bad index is still reported.
    if (settings.writesMask < 0 &&
        std::ranges::all_of(vertices, [](const Vertex& v) { return v.color == glm::u8vec4(0); })) {
        CheckIndices(indices, vertices.size());
        return;
    }

    Item item{};
    item.firstIndex = uint32_t(_indices.size());
    item.indexCount = uint32_t(indices.size());
    item.texture = texture;
    // Every negative value becomes -1, so that items which are no masks compare equal in Build.
    item.writesMask = std::max(settings.writesMask, -1);
    item.interaction = item.writesMask >= 0 ? MaskInteraction::None : settings.maskInteraction;
    item.channels = settings.maskChannels;
    // No alpha is as low as -1, so nothing is dropped outside masks, and the cutoff never splits
    // their batches.
    item.cutoff = item.writesMask >= 0 ? settings.maskAlphaCutoff : -1.0f;

    // The chain of groups from the outermost down, then the item itself.
    int depth = 0;
    // Parents are reached from the inside out, so the chain is counted first and then filled from
    // its end. An item in B inside A gets the path A, B, item and depth 3.
    for (SortingGroupId g = settings.group; g != NoSortingGroup; g = _groups[size_t(g)].parent) ++depth;
    int at = depth;
    for (SortingGroupId g = settings.group; g != NoSortingGroup; g = _groups[size_t(g)].parent)
        item.path[size_t(--at)] = _groups[size_t(g)].node;
    // The item sorts by its matrix's z translation; the z of its vertices plays no part.
    item.path[size_t(depth)] = {settings.sort.layer, settings.sort.order, model[3][2], _sequence++};
    item.depth = depth + 1;

    const Material& material = settings.material;
    // Only the last material is compared, so a run of equal ones shares an entry. Items keep an
    // index, as growing the list may move it.
    if (_materials.empty() || !(_materials.back() == material)) _materials.push_back(material);
    item.material = uint32_t(_materials.size() - 1);
    glm::u8vec4 overlay(0);
    float alphaScale = 1;
    if (material.kind == MaterialKind::Fill) {
        overlay = {Byte(material.color.r), Byte(material.color.g), Byte(material.color.b), Byte(material.amount)};
    } else if (material.kind == MaterialKind::Silhouette) {
        // The overlay's amount is full here; the material's alpha scales the vertex colours
        // further down instead.
        overlay = {Byte(material.color.r), Byte(material.color.g), Byte(material.color.b), 255};
        alphaScale = std::clamp(material.color.a, 0.0f, 1.0f);
    }

    auto first = uint32_t(_vertices.size());
    _vertices.resize(_vertices.size() + vertices.size());
    BatchVertex* out = _vertices.data() + first;
    // Affine: the camera is orthographic, so w stays 1.
    glm::vec3 axisX(model[0]), axisY(model[1]), axisZ(model[2]), origin(model[3]);
    for (const Vertex& v : vertices)
        *out++ = {origin + axisX * v.position.x + axisY * v.position.y + axisZ * v.position.z, v.uv, v.color, overlay,
                  v.local};
    // All four channels are scaled, as the colours are premultiplied; the added 0.5 rounds, so 201
    // at half alpha gives 101.
    if (alphaScale != 1)
        for (auto it = _vertices.begin() + first; it != _vertices.end(); ++it)
            it->color = glm::u8vec4(glm::vec4(it->color) * alphaScale + 0.5f);
    size_t firstIndex = _indices.size();
    _indices.resize(firstIndex + indices.size());
    uint32_t* indexOut = _indices.data() + firstIndex;
    // Indices become positions in the shared buffer: index 2 of a mesh placed after 100 vertices
    // becomes 102.
    for (uint32_t index : indices) *indexOut++ = first + index;
    try {
        CheckIndices(indices, vertices.size());
    } catch (...) {
        // Both buffers return to their earlier length and no item was pushed yet, so the pass can
        // go on without this mesh. The sequence number it took is only a gap.
        _vertices.resize(first);
        _indices.resize(firstIndex);
        throw;
    }
    _items.push_back(item);
}

bool DrawBatcher::Before(const Item& a, const Item& b) noexcept {
    int depth = std::min(a.depth, b.depth);
    // Shared groups have equal nodes, so the first difference lies between siblings. A member of a
    // group with order 5 comes after a loose item with order 3, even if its own order is 0.
    for (int i = 0; i < depth; ++i) {
        const SortNode &x = a.path[size_t(i)], &y = b.path[size_t(i)];
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        if (x.z != y.z) return x.z > y.z;
        if (x.sequence != y.sequence) return x.sequence < y.sequence;
    }
    // Sequence numbers are unique within a pass, so this is reached only when an item is compared
    // with itself; it gives false, as std::sort requires.
    return a.depth < b.depth;
}

void DrawBatcher::Build() {
    _order.resize(_items.size());
    std::iota(_order.begin(), _order.end(), 0u);
    // Positions are sorted, not the large items. std::sort is not stable, but the sequence numbers
    // leave no ties.
    std::sort(_order.begin(), _order.end(), [&](uint32_t a, uint32_t b) {
        const Item &x = _items[a], &y = _items[b];
        // Masks first: they only fill the stencil that the rest reads.
        bool maskX = x.writesMask >= 0, maskY = y.writesMask >= 0;
        if (maskX != maskY) return maskX;
        return Before(x, y);
    });
    _batches.clear();
    _sortedIndices.clear();
    _sortedIndices.reserve(_indices.size());
    const Item* previous = nullptr;
    for (uint32_t index : _order) {
        const Item& item = _items[index];
        // Only neighbours are compared, since joining across another item would change the draw
        // order: textures A, B, A make three batches. Channels matter only to items that interact
        // with masks.
        bool same = previous && previous->texture == item.texture && previous->writesMask == item.writesMask &&
                    previous->interaction == item.interaction && previous->cutoff == item.cutoff &&
                    (item.interaction == MaskInteraction::None || previous->channels == item.channels) &&
                    CanShare(_materials[previous->material], _materials[item.material]);
        // The first item always opens a batch, as there is no previous one, so back() below has an
        // element.
        if (!same)
            _batches.push_back({uint32_t(_sortedIndices.size()), 0, item.texture, &_materials[item.material],
                                item.writesMask, item.interaction, item.channels, item.cutoff});
        _sortedIndices.insert(_sortedIndices.end(), _indices.begin() + item.firstIndex,
                              _indices.begin() + item.firstIndex + item.indexCount);
        _batches.back().indexCount += item.indexCount;
        previous = &item;
    }
}

}  // namespace engine

namespace engine {

// The names are strings of their own: renaming a member does not change the name in the table.
void SortKey::Fields(FieldTable<SortKey>& t) {
    t.Add("layer", &SortKey::layer);
    t.Add("order", &SortKey::order);
}

}  // namespace engine
