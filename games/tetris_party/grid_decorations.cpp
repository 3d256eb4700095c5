/*
 * Frames a puzzle grid with pooled bamboo poles, small cross pieces and corner ropes.
 * ApplyDecorations makes one factory per kind of piece on first use, then places each pole at a
 * grid corner, stretches it along its side and hangs two cross pieces on it. Each pole's sprite
 * sits on a child object, so it can be shifted and resized while the piece itself stays on the
 * corner. ApplyDecorations does not take back earlier pieces, so ResetDecorations belongs between
 * two grids.
 */
#include "games/tetris_party/grid_decorations.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/log/dev_log.hpp"

#include <glm/geometric.hpp>

#include <stdexcept>

namespace games::tetris_party {

namespace {

// Compares the squared length, so vectors shorter than about 0.00001 count as zero.
bool IsZero(glm::vec3 v) { return glm::dot(v, v) < 1e-10f; }

}  // namespace

engine::Transform& SpriteRendererController::SpriteTransform() const {
    auto* sprite = _spriteRenderer.TryGet();
    return sprite ? sprite->Owner().GetTransform() : Owner().GetTransform();
}

glm::vec2 SpriteRendererController::Size() const {
    auto* sprite = _spriteRenderer.TryGet();
    if (!sprite) return glm::vec2(0);
    if (sprite->style.size) return *sprite->style.size;
    return sprite->sprite ? sprite->sprite->Size() : glm::vec2(1);
}

void SpriteRendererController::SetSize(glm::vec2 size) {
    if (auto* sprite = _spriteRenderer.TryGet()) sprite->style.size = size;
}

void SpriteRendererController::InitializeItem() {
    Owner().SetActive(false);
    // ResetPoolItem calls this again on each return. Without the guard the cached scale would be
    // replaced by the one last used, such as a pole's negated scale, and the reset would restore
    // that.
    if (_isSetUp) return;
    _isSetUp = true;
    _cashedObjectSize = GetTransform().LocalScale();
    for (const auto& child : Owner().Children())
        if (auto* sprite = child->GetComponentInChildren<engine::SpriteRenderer>(true)) {
            _spriteRenderer = engine::Handle<engine::SpriteRenderer>(sprite);
            break;
        }
}

void SpriteRendererController::ResetPoolItem() {
    InitializeItem();
    Owner().SetActive(false);
    GetTransform().SetPosition(glm::vec3(0));
    GetTransform().SetLocalScale(_cashedObjectSize);
}

DecorationsFactory::DecorationsFactory(engine::SceneObject& decoration, engine::SceneObject& container)
    : _pool(decoration, 4, container) {}

// A zero vector means "leave as it is", so a piece made without a scale keeps the one it came from
// the pool with. Returns null after logging when the pooled object is of another type.
SpriteRendererController* DecorationsFactory::Create(glm::vec3 position, glm::vec3 scale, glm::vec3 rotation) {
    auto* piece = dynamic_cast<SpriteRendererController*>(&_pool.GetFreeObject());
    if (!piece) {
        foundation::DevLog::LogError("TetrisParty", "Failed to get decoration from pool");
        return nullptr;
    }
    auto& transform = piece->GetTransform();
    if (!IsZero(position)) transform.SetPosition(position);
    if (!IsZero(scale)) transform.SetLocalScale(scale);
    if (!IsZero(rotation)) transform.SetLocalEulerAngles(rotation);
    piece->Owner().SetActive(true);
    return piece;
}

void GridDecorations::Fields(engine::FieldTable<GridDecorations>& t) {
    t.Add("horizontalBamboo", &GridDecorations::HorizontalBamboo).Required();
    t.Add("verticalBamboo", &GridDecorations::VerticalBamboo).Required();
    t.Add("rope", &GridDecorations::Rope).Required();
    t.Add("smallBamboo", &GridDecorations::SmallBamboo).Required();
    t.Add("parent", &GridDecorations::Parent).Required();
}

void GridDecorations::ApplyDecorations(const TetrisGrid& grid) {
    auto* parent = Parent.TryGet();
    // Makes a factory only once and keeps it for later grids. A missing template or parent throws
    // before any piece is placed.
    auto make = [parent](std::shared_ptr<DecorationsFactory>& factory,
                         const engine::Handle<SpriteRendererController>& piece) {
        if (factory) return;
        auto* templ = piece.TryGet();
        if (!templ || !parent) throw std::invalid_argument("The grid's frame needs its four pieces and their parent");
        factory = std::make_shared<DecorationsFactory>(templ->Owner(), *parent);
    };
    make(_horizontalBamboosFactory, HorizontalBamboo);
    make(_verticalBamboosFactory, VerticalBamboo);
    make(_ropesFactory, Rope);
    make(_smallBambooPoolFactory, SmallBamboo);

    glm::vec2 start = grid.StartPosition();
    glm::vec2 end = grid.EndPosition();
    float height = end.y - start.y;
    float width = end.x - start.x;

    // The poles on the start corner are negated to run the opposite way from those on the end
    // corner. For a grid from (0, 0) to (4, 6) and a template scale of 1, the right pole's sprite
    // is centred 3 below y = 6; the left one's offset of -3 flips to +3 above y = 0. The flip also
    // puts its half-width offset outside the grid. Cross pieces come last because they read the
    // flipped sign and the sprite's final position.
    if (auto* left = _verticalBamboosFactory->Create({start, 0})) {
        LayOutVertical(*left, height);
        left->GetTransform().SetLocalScale(-left->GetTransform().LocalScale());
        CrossVertical(*left, height, 1);
        CrossVertical(*left, height, -1);
    }
    if (auto* right = _verticalBamboosFactory->Create({end, 0})) {
        LayOutVertical(*right, height);
        CrossVertical(*right, height, 1);
        CrossVertical(*right, height, -1);
    }
    if (auto* top = _horizontalBamboosFactory->Create({end, 0})) {
        LayOutHorizontal(*top, width);
        CrossHorizontal(*top, width, 1);
        CrossHorizontal(*top, width, -1);
    }
    if (auto* bottom = _horizontalBamboosFactory->Create({start, 0})) {
        LayOutHorizontal(*bottom, width);
        bottom->GetTransform().SetLocalScale(-bottom->GetTransform().LocalScale());
        CrossHorizontal(*bottom, width, 1);
        CrossHorizontal(*bottom, width, -1);
    }
    // One rope per corner, mirrored by the signs of its scale, which replaces the template's.
    _ropesFactory->Create({end.x, end.y, 0}, {-1, 1, 0});
    _ropesFactory->Create({end.x, start.y, 0}, {-1, -1, 0});
    _ropesFactory->Create({start.x, start.y, 0}, {1, -1, 0});
    _ropesFactory->Create({start.x, end.y, 0}, {1, 1, 0});
}

// Only the thickness is read back from the sprite, so a pole reused from a grid of another height
// gets its length afresh.
void GridDecorations::LayOutVertical(SpriteRendererController& bamboo, float height) const {
    glm::vec2 size = bamboo.Size();
    bamboo.SpriteTransform().SetLocalPosition({size.x * 0.5f, -height * 0.5f, 0});
    bamboo.SetSize({size.x, height + BambooAddSizeFactor});
}

void GridDecorations::LayOutHorizontal(SpriteRendererController& bamboo, float width) const {
    glm::vec2 size = bamboo.Size();
    bamboo.SpriteTransform().SetLocalPosition({-width * 0.5f, size.y * 0.5f, 0});
    bamboo.SetSize({width + BambooAddSizeFactor, size.y});
}

// The sign undoes the pole's flip. With factor 1, the piece goes to +height *
// SmallBambooPositionPercent from the sprite's centre and turns 90 degrees on an upright pole, and
// to the negative offset with -90 on a flipped one. Calling with 1 and -1 therefore serves both
// ends.
void GridDecorations::CrossVertical(SpriteRendererController& bamboo, float height, float factor) {
    float s = bamboo.GetTransform().LocalScale().x >= 0 ? 1.0f : -1.0f;
    glm::vec3 p = bamboo.SpriteTransform().Position();
    _smallBambooPoolFactory->Create({p.x, p.y + height * SmallBambooPositionPercent * factor * s, p.z}, {1, factor, 1},
                                    {0, 0, 90 * s});
}

// The sideways counterpart, taking the flip from the y scale. Factor 1 gives an offset of -width *
// SmallBambooPositionPercent on the top pole and the opposite on the flipped bottom one; the
// factor also mirrors the piece in x.
void GridDecorations::CrossHorizontal(SpriteRendererController& bamboo, float width, float factor) {
    float s = bamboo.GetTransform().LocalScale().y >= 0 ? 1.0f : -1.0f;
    glm::vec3 p = bamboo.SpriteTransform().Position();
    float d = width * -SmallBambooPositionPercent * factor;
    _smallBambooPoolFactory->Create({s > 0 ? p.x + d : p.x - d, p.y, p.z}, {factor, 1, 1});
}

// Factories are still null before the first ApplyDecorations, so calling this early does nothing.
// They stay alive afterwards, and the next grid reuses their pieces.
void GridDecorations::ResetDecorations() {
    for (auto* factory :
         {&_horizontalBamboosFactory, &_verticalBamboosFactory, &_ropesFactory, &_smallBambooPoolFactory})
        if (*factory) (*factory)->ReturnAllItemsToPool();
}

}  // namespace games::tetris_party
