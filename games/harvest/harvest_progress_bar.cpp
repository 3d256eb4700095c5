/*
 * Shows a level's progress as a sliding bar with a crop picture and a row of stars. OnCreated
 * records the bar's resting position and collects the stars, which the other methods rely on;
 * Initialize then sets the picture and clears the stars for a level. A star's state is whether its
 * lit object is active, and the bar counts lit stars from that instead of keeping a number.
 */
#include "games/harvest/harvest_progress_bar.hpp"

#include "engine/core/log.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"

namespace games::harvest {

void HarvestStar::Fields(engine::FieldTable<HarvestStar>& t) {
    t.Add("activeSprite", &HarvestStar::_activeSprite).Required();
}

void HarvestStar::InitializeItem() {
    _activeSprite->SetActive(false);
    Activate(false, {});
}

// True from the start of the pop, not from its end, since Activate switches the object on before
// it grows.
bool HarvestStar::IsLit() const { return _activeSprite->ActiveSelf(); }

void HarvestStar::Activate(bool isActive, std::function<void()> starAppear) {
    auto& lit = _activeSprite->GetTransform();
    // Starts from nothing in both cases, so lighting a star that is already lit plays the pop
    // again.
    lit.SetLocalScale(glm::vec3(0));
    _activeSprite->SetActive(isActive);
    // An unlit star has nothing to show grow.
    if (!isActive) {
        // Runs at once, inside this call, whereas for a lit star the callback comes after 0.8
        // seconds.
        if (starAppear) starAppear();
        return;
    }
    auto pop = engine::DoScale(lit, glm::vec3(1), ActivateDuration);
    pop->SetEase(engine::Ease::OutBack);
    if (starAppear) pop->OnComplete(std::move(starAppear));
}

void HarvestProgressBar::Fields(engine::FieldTable<HarvestProgressBar>& t) {
    t.Add("itemImage", &HarvestProgressBar::_itemImage).Required();
    t.Add("starParent", &HarvestProgressBar::_starParent).Required();
    t.Add("positionOnScreen", &HarvestProgressBar::_positionOnScreen).Required();
    t.Add("starParticles", &HarvestProgressBar::_starParticles).Required();
}

void HarvestProgressBar::OnCreated() {
    // The position the bar is created at is where it slides back to when hidden.
    if (auto* rect = Owner().GetComponent<engine::RectTransform>()) _initialPosition = rect->AnchoredPosition();
    _stars.clear();
    // The children's order gives the star indices; children without a HarvestStar are left out and
    // take no index.
    for (const auto& child : _starParent->Children())
        if (auto* star = child->GetComponent<HarvestStar>()) {
            star->InitializeItem();
            _stars.emplace_back(star);
        }
}

void HarvestProgressBar::Initialize(const ItemData& data) {
    _itemImage->sprite = {};
    _itemImage->SetPicture(data.Sprite);
    _itemImage->GetTransform().SetEulerAngles(data.ProgressBarImageRotation);
    // Scale zero hides the picture until SetVisibilityOnScreenAsync grows it.
    _itemImage->GetTransform().SetLocalScale(glm::vec3(0));
    HideAllStars();
}

engine::Task<> HarvestProgressBar::SetVisibilityOnScreenAsync(bool isVisible) {
    auto* rect = Owner().GetComponent<engine::RectTransform>();
    const glm::vec2 target = isVisible ? _positionOnScreen->AnchoredPosition() : _initialPosition;
    engine::Handle<engine::RectTransform> bar(rect);
    // Reads and writes through a handle, so a slide that outlives the bar's rectangle has no
    // effect on it.
    auto slide = engine::Tween::To([bar] { return bar ? bar->AnchoredPosition() : glm::vec2(0); },
                                   [bar](glm::vec2 at) {
                                       if (bar) bar->SetAnchoredPosition(at);
                                   },
                                   target, AnimationDuration);
    slide->SetTarget(Owner());
    slide->SetEase(engine::Ease::OutBack);
    co_await *slide;
    // Begins once the slide has ended, so the task takes two seconds in all. It runs when the bar
    // leaves as well.
    auto grow = engine::DoScale(_itemImage->GetTransform(), glm::vec3(1), AnimationDuration);
    grow->SetEase(engine::Ease::OutSine);
    co_await *grow;
}

void HarvestProgressBar::ShowStar(int starIndex, std::function<void()> onStarAppear) {
    // With 5 stars, 0 to 4 are valid and 5 only warns. onStarAppear is not called then, so a
    // caller must not wait for it.
    if (starIndex < 0 || starIndex >= StarsCount()) {
        engine::Log::Warning("Star index {} is out of range. Total stars: {}", starIndex, StarsCount());
        return;
    }
    auto& star = *_stars[static_cast<size_t>(starIndex)];
    _starParticles->Owner().SetActive(true);
    // One particle system serves all the stars, so it is moved to the star being lit before it
    // plays.
    _starParticles->GetTransform().SetPosition(star.GetTransform().Position());
    _starParticles->Play();
    engine::Handle<engine::ParticleSystem> particles = _starParticles;
    // The caller's callback runs first, then the sparkles are switched off. The callback is moved
    // into the closure because the pop ends after this method has returned.
    star.Activate(true, [particles, onStarAppear = std::move(onStarAppear)] {
        if (onStarAppear) onStarAppear();
        if (particles) particles->Owner().SetActive(false);
    });
}

void HarvestProgressBar::HideAllStars() {
    for (const auto& star : _stars)
        if (star) star->Activate(false, {});
}

int HarvestProgressBar::LitStars() const {
    int lit = 0;
    for (const auto& star : _stars)
        if (star && star->IsLit()) ++lit;
    return lit;
}

}  // namespace games::harvest
