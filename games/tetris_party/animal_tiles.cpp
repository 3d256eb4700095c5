/*
 * Shows the puzzle's pieces as pooled scene objects whose pictures keep their proportions at
 * whatever cell size the task uses. AnimalTilesFactory finds the pool task for a size, makes its
 * group if needed and hands out a tile, which SetTile then dresses and activates. InitializeItem
 * records the template's scale and picture box, and SetSize and FitSprite work from those records,
 * so it has to run before them. Appear and Disappear scale only the animation object, leaving the
 * tile's own transform to SetSize and SetPosition.
 */
#include "games/tetris_party/animal_tiles.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace games::tetris_party {

// Both heights are divisors and must not be zero; FitSprite checks them before calling. In a 1 by
// 1 box, a 200 by 100 picture has aspect 2 and gives (1, 0.5), while a 100 by 200 one has aspect
// 0.5 and gives (0.5, 1).
glm::vec2 FitInBox(glm::vec2 picture, glm::vec2 box) {
    float aspect = picture.x / picture.y;
    return aspect > box.x / box.y ? glm::vec2(box.x, box.x / aspect) : glm::vec2(box.y * aspect, box.y);
}

void AnimalTileBehaviour::Fields(engine::FieldTable<AnimalTileBehaviour>& t) {
    t.Add("sortingGroup", &AnimalTileBehaviour::_sortingGroup).Required();
    t.Add("animalSpriteRenderer", &AnimalTileBehaviour::_animalSpriteRenderer).Required();
    t.Add("backSpriteRenderer", &AnimalTileBehaviour::_backSpriteRenderer).Required();
    t.Add("animationObject", &AnimalTileBehaviour::_animationObject).Required();
}

void AnimalTileBehaviour::SetParts(engine::SortingGroup& sortingGroup, engine::SpriteRenderer& animal,
                                   engine::SpriteRenderer& back, engine::SceneObject& animationObject) {
    _sortingGroup = engine::Handle<engine::SortingGroup>(&sortingGroup);
    _animalSpriteRenderer = engine::Handle<engine::SpriteRenderer>(&animal);
    _backSpriteRenderer = engine::Handle<engine::SpriteRenderer>(&back);
    _animationObject = engine::Handle<engine::SceneObject>(&animationObject);
}

void AnimalTileBehaviour::InitializeItem() {
    _cachedObjectSize = GetTransform().LocalScale();
    if (auto* animal = _animalSpriteRenderer.TryGet()) {
        // A size set on the renderer wins over the sprite's own size, and 1 by 1 stands in when
        // there is neither. FitSprite later overwrites style.size, so the template's box has to be
        // kept here.
        glm::vec2 size = animal->style.size ? *animal->style.size
                         : animal->sprite   ? animal->sprite->Size()
                                            : glm::vec2(1);
        _cachedSpriteSize = {size.x, size.y, 0};
    }
}

void AnimalTileBehaviour::ResetPoolItem() {
    Owner().SetActive(false);
    // A tile taken back holds no picture: the next task's tiles may show others, and the pack
    // frees those that no tile shows.
    if (auto* animal = _animalSpriteRenderer.TryGet()) animal->sprite = {};
}

void AnimalTileBehaviour::SetTile(engine::Ref<engine::Sprite> sprite, glm::vec4 color, int sortingOrder) {
    if (auto* animal = _animalSpriteRenderer.TryGet()) {
        animal->sprite = std::move(sprite);
        FitSprite();
    }
    if (auto* back = _backSpriteRenderer.TryGet()) back->SetColor(color);
    Owner().SetActive(true);
    SetSortingOrder(sortingOrder);
}

void AnimalTileBehaviour::FitSprite() {
    auto* animal = _animalSpriteRenderer.TryGet();
    if (!animal || !animal->sprite) return;
    glm::vec2 sprite = animal->sprite->Size();
    if (sprite.y <= 0 || _cachedSpriteSize.y <= 0) return;
    animal->style.mode = engine::SpriteDrawMode::Sliced;
    // Fits to the cached box, not the current style.size, so a reused tile does not shrink from
    // picture to picture. With a 2 by 2 box, a 4 by 2 picture is drawn at 2 by 1, and a square one
    // after it at 2 by 2 again.
    animal->style.size = FitInBox(sprite, {_cachedSpriteSize.x, _cachedSpriteSize.y});
}

void AnimalTileBehaviour::SetSize(glm::vec2 cellSize) {
    // Multiplies the cached scale, so repeated calls do not compound: a cached 0.5 with cells of 2
    // gives 1 however often it is called.
    GetTransform().SetLocalScale({cellSize.x * _cachedObjectSize.x, cellSize.y * _cachedObjectSize.y, 0});
}

void AnimalTileBehaviour::CachePreMovedPosition() { _cachedPosition = GetTransform().Position(); }

bool AnimalTileBehaviour::IsPositionChanged() const {
    // The threshold is the smallest positive float, so this is in effect a test for any movement
    // at all since CachePreMovedPosition, with no tolerance.
    return glm::distance(GetTransform().Position(), _cachedPosition) > std::numeric_limits<float>::denorm_min();
}

glm::vec3 AnimalTileBehaviour::Size() const {
    glm::vec3 scale = GetTransform().LocalScale();
    return {TileSize.x * scale.x, TileSize.y * scale.y, 0};
}

engine::Transform& AnimalTileBehaviour::AnimationTransform() const {
    auto* animation = _animationObject.TryGet();
    return animation ? animation->GetTransform() : Owner().GetTransform();
}

engine::Ref<engine::Tween> AnimalTileBehaviour::Appear(std::function<void()> appeared) {
    engine::Ref<engine::Tween> tween = engine::DoScale(AnimationTransform(), glm::vec3(1), AppearSeconds);
    tween->SetEase(engine::Ease::OutBack).SetTarget(Owner());
    engine::Handle<AnimalTileBehaviour> self(this);
    // The callback lives behind a shared pointer so that every copy of the update function sees
    // the same state, and clearing it once clears it for all of them.
    auto pending = std::make_shared<std::function<void()>>(std::move(appeared));
    tween->OnUpdate([self, pending] {
        // The handle is tested because the tile may be gone while the tween still runs. An empty
        // callback ends here too.
        if (!*pending || !self) return;
        // The distance covers all three axes: a uniform scale of 0.995 is about 0.0087 away and
        // counts, 0.99 is about 0.017 away and does not.
        if (glm::distance(self->AnimationTransform().LocalScale(), glm::vec3(1)) > AppearedWithin) return;
        // Taken out and cleared before the call, so an update set off by the callback itself
        // cannot run it a second time.
        auto reached = std::move(*pending);
        *pending = nullptr;
        reached();
    });
    return tween;
}

engine::Ref<engine::Tween> AnimalTileBehaviour::Disappear() {
    engine::Ref<engine::Tween> tween = engine::DoScale(AnimationTransform(), glm::vec3(0), DisappearSeconds);
    tween->SetEase(engine::Ease::InOutCubic).SetTarget(Owner());
    return tween;
}

glm::vec2 AnimalTileBehaviour::Position() const {
    glm::vec3 p = GetTransform().Position();
    return {p.x, p.y};
}

void AnimalTileBehaviour::SetPosition(glm::vec2 position) { GetTransform().SetPosition({position, 0}); }

// The bare scale, without the TileSize factor that Size applies.
glm::vec2 AnimalTileBehaviour::Extent() const {
    glm::vec3 scale = GetTransform().LocalScale();
    return {scale.x, scale.y};
}

glm::vec2 AnimalTileBehaviour::AnimationPosition() const {
    glm::vec3 p = AnimationTransform().Position();
    return {p.x, p.y};
}

void AnimalTileBehaviour::SetSortingOrder(int order) {
    if (auto* group = _sortingGroup.TryGet()) group->sort.order = order;
}

void GridTileBehaviour::ResetPoolItem() { Owner().SetActive(false); }

void AnimalTilePoolTask::Fields(engine::FieldTable<AnimalTilePoolTask>& t) {
    t.Add("tileSize", &AnimalTilePoolTask::TileSize).Required();
    t.Add("animalTileBehaviour", &AnimalTilePoolTask::AnimalTile).Required();
    t.Add("poolCapacity", &AnimalTilePoolTask::PoolCapacity);
}

// The template's owner is also the group's key through ItemKey, so tasks that share a template
// share a group. Null when the template is gone, which GetAnimalTile refuses.
engine::SceneObject* AnimalTilePoolTask::ItemPrefab() const {
    auto* tile = AnimalTile.TryGet();
    return tile ? &tile->Owner() : nullptr;
}

void AnimalTilesFactory::Fields(engine::FieldTable<AnimalTilesFactory>& t) {
    t.Add("poolController", &AnimalTilesFactory::_poolController).Required();
    t.Add("tilesPoolTasks", &AnimalTilesFactory::_tilesPoolTasks).Required();
}

void AnimalTilesFactory::SetParts(foundation::PoolController& pool, std::vector<AnimalTilePoolTask> tasks) {
    _poolController = engine::Handle<foundation::PoolController>(&pool);
    _tilesPoolTasks = std::move(tasks);
}

AnimalTileBehaviour& AnimalTilesFactory::GetAnimalTile(glm::ivec2 size) {
    auto task = std::ranges::find_if(_tilesPoolTasks, [&](const AnimalTilePoolTask& t) { return t.TileSize == size; });
    auto* pool = _poolController.TryGet();
    // The end test comes first because the last one dereferences the task.
    if (task == _tilesPoolTasks.end() || !pool || !task->ItemPrefab())
        throw std::invalid_argument(
            fmt::format("There is no matching pool task for tile with shape ({}, {})", size.x, size.y));
    if (!pool->GetPoolItemGroup(task->ItemKey())) pool->AddGroupToPool(&*task);
    auto* tile = dynamic_cast<AnimalTileBehaviour*>(pool->GetObjectFromPool(task->ItemKey()));
    if (!tile) throw std::logic_error("The tile pool handed out something other than a tile");
    // Set on each handout because Size multiplies by it. The tile is not activated here; SetTile
    // does that.
    tile->TileSize = glm::vec2(size);
    return *tile;
}

}  // namespace games::tetris_party
