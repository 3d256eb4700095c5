/*
 * Builds and lights a row of stars drawn from a pool. Create returns the previous row to the pool,
 * takes the new stars, stretches the background to them and moves the row to the start that the
 * background worked out. ActivateNextStar then lights the stars from the front, with the count of
 * lit ones as its index. The pool is made on the first Create if Initialize has not run, so the
 * parts must be set before either.
 */
#include "games/tetris_party/star_slider.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"

#include <stdexcept>

namespace games::tetris_party {

void StarBehaviour::Fields(engine::FieldTable<StarBehaviour>& t) {
    t.Add("activeSprite", &StarBehaviour::_activeSprite).Required();
    t.Add("animationDuration", &StarBehaviour::_animationDuration);
    t.Add("ease", &StarBehaviour::_ease);
    t.Add("anActiveSprite", &StarBehaviour::_anActiveSprite).Required();
}

void StarBehaviour::SetParts(engine::SpriteRenderer& activeSprite, engine::SpriteRenderer& sizeSprite) {
    _activeSprite = engine::Handle<engine::SpriteRenderer>(&activeSprite);
    _anActiveSprite = engine::Handle<engine::SpriteRenderer>(&sizeSprite);
}

// Does nothing without a lit picture. Either way the picture starts again from zero scale; hiding
// switches its object off, so the growth is not seen.
void StarBehaviour::Activate(bool isActive) {
    auto* sprite = _activeSprite.TryGet();
    if (!sprite) return;
    auto& transform = sprite->Owner().GetTransform();
    // Zeroed before the object is switched on, so that the star does not flash at its old size
    // before it grows.
    transform.SetLocalScale(glm::vec3(0));
    sprite->Owner().SetActive(isActive);
    engine::DoScale(transform, 1.0f, _animationDuration)->SetEase(engine::EaseFunction(_ease));
}

bool StarBehaviour::IsLit() const {
    auto* sprite = _activeSprite.TryGet();
    return sprite && sprite->Owner().ActiveSelf();
}

// An explicit drawn size wins over the sprite's own, and with neither the size is zero. A picture
// drawn 2 by 2 under a world scale of 0.5 measures 1 by 1.
glm::vec3 StarBehaviour::Size() const {
    auto* sprite = _anActiveSprite.TryGet();
    if (!sprite) return glm::vec3(0);
    glm::vec2 drawn = sprite->style.size ? *sprite->style.size : sprite->sprite ? sprite->sprite->Size() : glm::vec2(0);
    glm::vec3 scale = sprite->Owner().GetTransform().LossyScale();
    return {drawn.x * scale.x, drawn.y * scale.y, 0};
}

// Leaves the star switched off and unlit; Create switches the star itself on when it takes it.
void StarBehaviour::InitializeItem() {
    Owner().SetActive(false);
    Activate(false);
}

void StarBehaviour::ResetPoolItem() {
    Owner().SetActive(false);
    Activate(false);
}

void StarSliderBackground::Fields(engine::FieldTable<StarSliderBackground>& t) {
    t.Add("bgSpriteRenderer", &StarSliderBackground::BgSpriteRenderer);
    t.Add("startStarPosition", &StarSliderBackground::StartStarPosition);
}

// StartStarPosition is written only when there is something to draw, and Create reads it straight
// afterwards.
void StarSliderBackground::ScaleBg(int starCount, glm::vec3 starSize, const fun::Padding& padding, float spacing) {
    auto* renderer = BgSpriteRenderer.TryGet();
    if (!renderer || (!renderer->sprite && renderer->picture.empty())) return;
    // Spacing is counted once per star, the last included: 5 stars of width 1 with spacing 0.2 and
    // padding 0.6 give 1.2 * 5 + 0.6 = 6.6.
    float width = (starSize.x + spacing) * static_cast<float>(starCount) + padding.Horizontal();
    float height = renderer->style.size ? renderer->style.size->y : renderer->sprite ? renderer->sprite->Size().y : 1;
    renderer->style.size = glm::vec2(width, height);
    glm::vec3 local = renderer->Owner().GetTransform().LocalPosition();
    // The left edge of a background centred on its own position: at x = 0 and width 6.6 the row
    // starts at -3.3.
    StartStarPosition = {local.x - width * 0.5f, local.y, local.z};
}

void StarSlider::Fields(engine::FieldTable<StarSlider>& t) {
    t.Add("starBehaviour", &StarSlider::_starBehaviour).Required();
    t.Add("bgSpriteRenderer", &StarSlider::_bgSpriteRenderer);
    t.Add("starsRoot", &StarSlider::_starsRoot).Required();
    t.Add("worldHorizontal", &StarSlider::_worldHorizontal).Required();
}

void StarSlider::SetParts(StarBehaviour& star, engine::SceneObject& starsRoot, fun::WorldHorizontalLayout& layout,
                          engine::SpriteRenderer* background) {
    _starBehaviour = engine::Handle<StarBehaviour>(&star);
    _starsRoot = engine::Handle<engine::SceneObject>(&starsRoot);
    _worldHorizontal = engine::Handle<fun::WorldHorizontalLayout>(&layout);
    _bgSpriteRenderer.BgSpriteRenderer = engine::Handle<engine::SpriteRenderer>(background);
}

void StarSlider::Initialize() {
    auto* star = _starBehaviour.TryGet();
    auto* root = _starsRoot.TryGet();
    if (!star || !root) throw std::invalid_argument("The star bar needs its star template and the stars' parent");
    _starSpritePool = std::make_unique<foundation::PoolFactory>(star->Owner(), 0, *root);
}

// The old stars go back before new ones are taken, so the pool can hand the same ones out again.
void StarSlider::Create(int starNumber) {
    if (!_starSpritePool) Initialize();
    for (auto* star : _starRenderers) _starSpritePool->ReturnObject(*star);
    _starRenderers.clear();
    _activeStars = 0;
    for (int i = 0; i < starNumber; ++i) {
        auto* star = dynamic_cast<StarBehaviour*>(&_starSpritePool->GetFreeObject());
        star->Owner().SetActive(true);
        _starRenderers.push_back(star);
    }
    auto& layout = *_worldHorizontal;
    _bgSpriteRenderer.ScaleBg(starNumber, _starBehaviour->Size(), layout.padding, layout.spacing);
    layout.UpdateLayout();
    layout.GetTransform().SetLocalPosition(_bgSpriteRenderer.StartStarPosition);
}

// The count doubles as the index of the next unlit star: after Create(3), calls light stars 0, 1
// and 2, and a fourth returns at once.
void StarSlider::ActivateNextStar() {
    if (_activeStars >= static_cast<int>(_starRenderers.size())) return;
    _starRenderers[static_cast<size_t>(_activeStars)]->Activate(true);
    ++_activeStars;
}

}  // namespace games::tetris_party
