/*
 * Fills a moving window along x with scenery. EnvironmentGenerator turns the camera's position
 * into a start and an end and hands them to its layers, which first put away what has fallen
 * behind and then place objects from a remembered x up to the end. Each layer pools its copies by
 * template, and an inactive copy is a free one. Initialize must run before the updates, since it
 * builds the layers and the level drawer they share; the layers point into the generator's data
 * lists, so these must not be resized or replaced afterwards.
 */
#include "games/elements/effects/environment_generation.hpp"

#include "engine/core/random.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/sorting_group.hpp"
#include "engine/scene_render/sprite_renderer.hpp"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <stdexcept>

namespace games::effects {

namespace {

engine::Random& Randomness() { return engine::Random::Shared(); }

// Clones the whole object that carries the template and returns the matching component of the
// clone. The clone is switched on explicitly, so a template may itself be kept inactive. T has to
// sit on the object that is cloned, as the lookup asks only the copy itself.
template <class T>
T& Copy(const T& original, engine::SceneObject& parent, const engine::TypeRegistry* registry) {
    auto& copy = engine::CloneSceneObject(original.Owner(), &parent, registry);
    copy.SetActive(true);
    auto* component = copy.template GetComponent<T>();
    if (component == nullptr) throw std::logic_error("a copy of " + original.Owner().Name() + " lost its component");
    return *component;
}

}  // namespace

// --- placed objects ---

void EnvironmentGroup::Fields(engine::FieldTable<EnvironmentGroup>& t) {
    t.Add("sortingGroup", &EnvironmentGroup::sortingGroup);
}

void EnvironmentGroup::SetDrawingOrder(int order) {
    if (auto* group = sortingGroup.TryGet()) group->sort.order = order;
}

void EnvironmentSprite::Fields(engine::FieldTable<EnvironmentSprite>& t) {
    t.Add("spriteRenderer", &EnvironmentSprite::spriteRenderer);
}

void EnvironmentSprite::SetDrawingOrder(int order) {
    if (auto* renderer = spriteRenderer.TryGet()) renderer->SetSortingOrder(order);
}

void RandomColorEnvironmentSprite::Fields(engine::FieldTable<RandomColorEnvironmentSprite>& t) {
    // OnEnabled below paints through the base's spriteRenderer, which gets into this table only by
    // way of Inherit.
    t.Inherit<EnvironmentSprite>();
    t.Add("colors", &RandomColorEnvironmentSprite::colors);
}

// GetElement switches a recycled object back on, so a decoration can return in another colour each
// time it is reused. With no renderer or an empty list the tint stays as it was.
void RandomColorEnvironmentSprite::OnEnabled() {
    auto* renderer = spriteRenderer.TryGet();
    if (renderer == nullptr || colors.empty()) return;
    // The index relies on the integer Range stopping short of its upper bound: three colours need
    // 0, 1 or 2.
    renderer->style.tint = colors[static_cast<size_t>(Randomness().Range(0, static_cast<int>(colors.size())))];
}

void Chunk::Fields(engine::FieldTable<Chunk>& t) { t.Add("sortingGroup", &Chunk::sortingGroup); }

void Chunk::SetDrawingOrder(int order) {
    if (auto* group = sortingGroup.TryGet()) group->sort.order = order;
}

void SerializableSizeChunk::Fields(engine::FieldTable<SerializableSizeChunk>& t) {
    t.Inherit<Chunk>();
    t.Add("horizontalSize", &SerializableSizeChunk::horizontalSize);
}

void SpriteChunk::Fields(engine::FieldTable<SpriteChunk>& t) {
    t.Inherit<Chunk>();
    t.Add("spriteRenderer", &SpriteChunk::spriteRenderer);
    t.Add("horizontalSize", &SpriteChunk::horizontalSize);
}

// An authored width wins, and 0 means measure. A texture 512 pixels wide at 100 pixels per unit
// and an x scale of 0.5 gives 512 / 100 * 0.5 = 2.56. The result is kept, so later changes of
// sprite or scale go unnoticed; while there is no texture it stays 0 and is tried again at the
// next call.
float SpriteChunk::HorizontalSize() const {
    if (horizontalSize != 0) return horizontalSize;
    if (_measured == 0) {
        auto* renderer = spriteRenderer.TryGet();
        if (renderer != nullptr && renderer->sprite && renderer->sprite->SourceTexture())
            _measured = static_cast<float>(renderer->sprite->SourceTexture()->Size().x) /
                        renderer->sprite->PixelsPerUnit() * renderer->GetTransform().LocalScale().x;
    }
    return _measured;
}

// --- settings ---

void EnvironmentElementPlacementSettings::Fields(engine::FieldTable<EnvironmentElementPlacementSettings>& t) {
    t.Add("minSize", &EnvironmentElementPlacementSettings::MinSize);
    t.Add("maxSize", &EnvironmentElementPlacementSettings::MaxSize);
    t.Add("randomSize", &EnvironmentElementPlacementSettings::RandomSize);
    t.Add("minAngle", &EnvironmentElementPlacementSettings::MinAngle);
    t.Add("maxAngle", &EnvironmentElementPlacementSettings::MaxAngle);
    t.Add("element", &EnvironmentElementPlacementSettings::Element).Required();
}

float EnvironmentElementPlacementSettings::GetSetSizeModificator(float delta) const {
    if (RandomSize) return Randomness().Range(MinSize, MaxSize);
    // With sizes 0.5 to 1.5, a quarter of the way down the band gives 0.5 + 1 * 0.25 = 0.75.
    return MinSize + (MaxSize - MinSize) * delta;
}

float EnvironmentElementPlacementSettings::GetAngle() const { return Randomness().Range(MinAngle, MaxAngle); }

void EnvironmentLayerData::Fields(engine::FieldTable<EnvironmentLayerData>& t) {
    t.Add("maxYPos", &EnvironmentLayerData::MaxYPos);
    t.Add("minYPos", &EnvironmentLayerData::MinYPos);
    t.Add("minXStep", &EnvironmentLayerData::MinXStep);
    t.Add("maxXStep", &EnvironmentLayerData::MaxXStep);
    t.Add("settings", &EnvironmentLayerData::Settings);
}

void ChunksData::Fields(engine::FieldTable<ChunksData>& t) {
    t.Add("yPos", &ChunksData::YPos);
    t.Add("chunks", &ChunksData::Chunks);
}

// --- element layers ---

namespace {

// Checks the data while the layer's members are being initialised, so a bad layer is never built.
// The pointers lead into data.Settings and later serve as keys of the pool, so that vector must
// outlive the layer and keep its elements in place.
std::vector<const EnvironmentElementPlacementSettings*> SettingsOf(const EnvironmentLayerData& data) {
    if (data.Settings.empty()) throw std::invalid_argument("an environment layer has no element settings");
    if (data.MinXStep < 0 || data.MaxXStep <= 0)
        throw std::invalid_argument("an environment layer's gaps must be above zero");
    std::vector<const EnvironmentElementPlacementSettings*> settings;
    for (const auto& entry : data.Settings) settings.push_back(&entry);
    return settings;
}

}  // namespace

EnvironmentLayer::EnvironmentLayer(const EnvironmentLayerData& data, engine::SceneObject& parent,
                                   LevelDrawer& levelDrawer, const engine::TypeRegistry* registry)
    : _data(&data),
      _parent(&parent),
      _levelDrawer(&levelDrawer),
      _registry(registry),
      _randomSettings(SettingsOf(data)),
      _placingRange(data.MaxYPos - data.MinYPos) {}

// Lists every copy that still exists, including those already put away, unlike ActiveChunks. The
// loops below can therefore reach an element that is inactive.
std::vector<EnvironmentElement*> EnvironmentLayer::Elements() const {
    std::vector<EnvironmentElement*> elements;
    for (const auto& [settings, instances] : _elementsSettings)
        for (const auto& instance : instances)
            if (auto* live = instance.TryGet()) elements.push_back(live);
    return elements;
}

// The handle stays in the pool; being inactive is what offers the element to GetElement again.
void EnvironmentLayer::PutAway(EnvironmentElement& element) {
    element.Owner().SetActive(false);
    _levelDrawer->UnregisterElement(element);
}

void EnvironmentLayer::RemoveOutOfVisionElements(float start, float fieldOfView) {
    // With a start of 14 and a field of view of 6, elements left of 8 go. UpdateEnvironment has
    // already set start one width behind the camera, so decorations last up to two widths behind
    // it.
    for (auto* element : Elements())
        if (element->GetTransform().Position().x < start - fieldOfView) PutAway(*element);
}

// Since the next placement is not moved back, the emptied stretch stays empty: after placing up to
// 30, clearing from 20 leaves 20 to 30 bare and new elements begin at 30.
void EnvironmentLayer::ClearAfter(float start) {
    for (auto* element : Elements())
        if (element->GetTransform().Position().x >= start) PutAway(*element);
}

void EnvironmentLayer::Clear() {
    // No position lies right of the largest float, so this puts away every element. Dropping the
    // placement as well lets the next update begin at its own start.
    RemoveOutOfVisionElements(std::numeric_limits<float>::max(), 0);
    _lastUsedSettings = nullptr;
    _lastPlacementPosition.reset();
}

// Searches only the copies made for these settings, so a reused element has the right template. A
// handle whose object is gone is passed over, and a new copy is made only when no inactive one is
// left. The caller has to set scale, turn and position, as a reused element still has its old
// ones.
EnvironmentElement& EnvironmentLayer::GetElement(const EnvironmentElementPlacementSettings& settings) {
    auto& instances = _elementsSettings[&settings];
    for (auto& instance : instances) {
        auto* live = instance.TryGet();
        if (live != nullptr && !live->Owner().ActiveSelf()) {
            live->Owner().SetActive(true);
            return *live;
        }
    }
    auto* original = settings.Element.TryGet();
    if (original == nullptr) throw std::logic_error("an environment element's template is missing");
    auto& copy = Copy(*original, *_parent, _registry);
    instances.emplace_back(&copy);
    return copy;
}

void EnvironmentLayer::UpdateElements(float start, float end, float fieldOfView) {
    // Goes first so that the elements it frees can be used again in the loop below.
    RemoveOutOfVisionElements(start, fieldOfView);
    // Continues from the remembered place and not from start, so after a jump ahead the whole gap
    // is filled. When the camera turns back, nothing is added until end passes this place again.
    float x = _lastPlacementPosition.value_or(start);
    while (x < end) {
        float y = Randomness().Range(_data->MinYPos, _data->MaxYPos);
        const auto* settings = _randomSettings.Get();
        // The share of the band above y: in a band from 2 to 4, a y of 2.5 gives 1.5 / 2 = 0.75. A
        // band of no height would divide zero by zero, so it counts as the top.
        float delta = _placingRange == 0 ? 0 : std::abs(_data->MaxYPos - y) / _placingRange;
        float scale = settings->GetSetSizeModificator(delta);
        float angle = settings->GetAngle();
        auto& element = GetElement(*settings);
        auto& transform = element.GetTransform();
        transform.SetLocalScale({scale, scale, 0});
        transform.SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
        transform.SetPosition({x, y, 0});
        // Registered once the position is set, because the drawing order goes by height.
        _levelDrawer->RegisterElement(element);
        x += Randomness().Range(_data->MinXStep, _data->MaxXStep);
        _lastUsedSettings = settings;
        // Holds the place for the next element, not that of the last one: an element at 9 with a
        // gap of 3 stores 12.
        _lastPlacementPosition = x;
    }
}

// --- chunk layers ---

namespace {

// Skips handles that lead nowhere, so the layer is refused only if no chunk is left at all.
std::vector<const Chunk*> ChunksOf(const ChunksData& data) {
    std::vector<const Chunk*> chunks;
    for (const auto& chunk : data.Chunks)
        if (auto* live = chunk.TryGet()) chunks.push_back(live);
    if (chunks.empty()) throw std::invalid_argument("a chunk layer has no chunks");
    return chunks;
}

}  // namespace

ChunksLayer::ChunksLayer(const ChunksData& data, engine::SceneObject& parent, LevelDrawer& levelDrawer,
                         const engine::TypeRegistry* registry)
    : _chunksData(&data),
      _parent(&parent),
      _levelDrawer(&levelDrawer),
      _registry(registry),
      _randomChunks(ChunksOf(data)) {}

std::vector<Chunk*> ChunksLayer::ActiveChunks() const {
    std::vector<Chunk*> chunks;
    for (const auto& [original, instances] : _usedChunks)
        for (const auto& instance : instances)
            if (auto* live = instance.TryGet(); live && live->Owner().ActiveSelf()) chunks.push_back(live);
    return chunks;
}

void ChunksLayer::RemoveOutOfVisionChunks(float start) {
    for (auto* chunk : ActiveChunks()) {
        // Compares the right edge, so a chunk stays while any part of it is right of start.
        // Centred at 3 and 4 wide, it ends at 5 and is put away once start reaches 5.
        if (chunk->GetTransform().Position().x + chunk->HorizontalSize() / 2 > start) continue;
        chunk->Owner().SetActive(false);
        _levelDrawer->UnregisterElement(*chunk);
    }
}

void ChunksLayer::Clear() {
    RemoveOutOfVisionChunks(std::numeric_limits<float>::max());
    _lastPlacementPosition.reset();
}

// The template is drawn first and only its own copies are searched, so a new copy may be made
// while chunks of other templates lie idle.
Chunk& ChunksLayer::GetChunk() {
    const Chunk* original = _randomChunks.Get();
    auto& instances = _usedChunks[original];
    for (auto& instance : instances) {
        auto* live = instance.TryGet();
        if (live != nullptr && !live->Owner().ActiveSelf()) {
            live->Owner().SetActive(true);
            return *live;
        }
    }
    auto& copy = Copy(*original, *_parent, _registry);
    instances.emplace_back(&copy);
    return copy;
}

void ChunksLayer::UpdateChunks(float start, float end) {
    RemoveOutOfVisionChunks(start);
    float x = _lastPlacementPosition.value_or(start);
    // Remembers whether anything was laid. If not, the next placement stays as it was, and a layer
    // that has none yet still begins at the start of a later call.
    bool placed = false;
    while (end > x) {
        auto& chunk = GetChunk();
        float width = chunk.HorizontalSize();
        // Written as a negation so that a width that is not a number fails too. Without a positive
        // width x would not move on and the loop would not end. The chunk is switched off first,
        // which returns it to the pool.
        if (!(width > 0)) {
            chunk.Owner().SetActive(false);
            throw std::logic_error("the chunk " + chunk.Owner().Name() + " has no width to lay end to end");
        }
        // Position is the chunk's centre while x is its left edge. From 0 to an end of 10, chunks
        // 4 wide are centred at 2, 6 and 10; the last one overshoots, and 12 is stored as the next
        // edge.
        chunk.GetTransform().SetPosition({x + width / 2, _chunksData->YPos, 0});
        _levelDrawer->RegisterElement(chunk);
        x += width;
        placed = true;
    }
    if (placed) _lastPlacementPosition = x;
}

// --- generator ---

void EnvironmentGenerator::Fields(engine::FieldTable<EnvironmentGenerator>& t) {
    t.Add("graphicLayerData", &EnvironmentGenerator::graphicLayerData);
    t.Add("environmentLayersData", &EnvironmentGenerator::environmentLayersData);
    t.Add("chunksData", &EnvironmentGenerator::chunksData);
}

// The layers take the registry as they are built, so SetRegistry has no effect on them if it is
// called later. Each layer gets a child object of its own to hold its copies.
void EnvironmentGenerator::Initialize() {
    _levelDrawer = std::make_unique<LevelDrawer>(graphicLayerData);
    _environmentLayers.clear();
    _chunksLayers.clear();
    auto& scene = Owner().GetScene();
    for (size_t i = 0; i < environmentLayersData.size(); ++i) {
        auto& holder = scene.CreateObject("EnvironmentLayer" + std::to_string(i), &Owner());
        _environmentLayers.push_back(
            std::make_unique<EnvironmentLayer>(environmentLayersData[i], holder, *_levelDrawer, _registry));
    }
    for (size_t i = 0; i < chunksData.size(); ++i) {
        auto& holder = scene.CreateObject("ChunksLayer" + std::to_string(i), &Owner());
        _chunksLayers.push_back(std::make_unique<ChunksLayer>(chunksData[i], holder, *_levelDrawer, _registry));
    }
}

// Both limits begin at 0, and UpdateEnvironment then lets through only an end of exactly 0, so
// they have to be set before scenery can follow the camera.
void EnvironmentGenerator::SetGenerationLimitations(float generatorXStart, float generatorXEnd) {
    _generatorXStart = generatorXStart;
    _generatorXEnd = generatorXEnd;
}

void EnvironmentGenerator::UpdateEnvironment(float cameraXPos, float generationWidth) {
    // The stored position starts at the largest float, so the first call always passes. After an
    // update at 0, a camera at 1.5 is skipped and one at 2 is not.
    if (std::abs(_lastUpdatedCameraPosition - cameraXPos) < 2) return;
    _lastUpdatedCameraPosition = cameraXPos;
    float end = cameraXPos + generationWidth;
    // The end is not cut to the limit: with limits of 0 and 100 and a width of 10, a camera at 91
    // asks for 101 and nothing is updated. The camera position has been stored by then, so the two
    // units count from here all the same.
    if (_generatorXStart > end || _generatorXEnd < end) return;
    // Near the beginning the window is cut to the limit: a camera at 4 with a width of 10 gives 0
    // and not -6.
    float start = std::max(cameraXPos - generationWidth, _generatorXStart);
    for (auto& layer : _chunksLayers) layer->UpdateChunks(start, end);
    for (auto& layer : _environmentLayers) layer->UpdateElements(start, end, generationWidth);
}

// Goes straight to the chunk layers, past the limits and the two-unit threshold, and leaves the
// stored camera position alone.
void EnvironmentGenerator::UpdateChunks(float startPos, float endPosition) {
    for (auto& layer : _chunksLayers) layer->UpdateChunks(startPos, endPosition);
}

void EnvironmentGenerator::ClearElementsAfter(float position) {
    for (auto& layer : _environmentLayers) layer->ClearAfter(position);
}

// The copies stay in their pools for reuse. As the camera position is kept, UpdateEnvironment
// refills the layers only once the camera is two units or more from where it last updated.
void EnvironmentGenerator::Reset() {
    for (auto& layer : _chunksLayers) layer->Clear();
    for (auto& layer : _environmentLayers) layer->Clear();
}

}  // namespace games::effects
