/*
 * Runs one pooled icon: the button's click is passed on through _clicked, and the background
 * colour and _isFound change together when the animal is found. InitializeItem has to run before
 * taps are heard, and ResetPoolItem readies the icon for its next use.
 */
#include "games/hide_and_seek/animal_icon.hpp"

#include "engine/tween/transform_tweens.hpp"

namespace games::hide_and_seek {

namespace {
constexpr glm::vec4 OpaqueWhite{1};
}

void AnimalIcon::Fields(engine::FieldTable<AnimalIcon>& t) {
    t.Add("button", &AnimalIcon::_button).Required();
    t.Add("background", &AnimalIcon::_background).Required();
    t.Add("animalView", &AnimalIcon::_animalView).Required();
    t.Add("foundedColor", &AnimalIcon::_foundedColor);
    t.Add("contentContainer", &AnimalIcon::_contentContainer).Required();
}

engine::Task<> AnimalIcon::GlideContentHomeAsync(float seconds) {
    co_await *engine::DoLocalMove(_contentContainer->GetTransform(), glm::vec3(0), seconds);
}

void AnimalIcon::InitializeItem() {
    _buttonListener = _button->Clicked.Add(this, [this] { OnClicked(); });
    Owner().SetActive(false);
}

void AnimalIcon::ResetPoolItem() {
    // Only outside listeners go; the icon's own button listener stays, so taps still arrive after
    // reuse. The sprite and the content's visibility keep their last values.
    _clicked.Clear();
    _contentContainer->GetTransform().SetLocalScale(glm::vec3(1));
    _background->color = OpaqueWhite;
    _isFound = false;
    Owner().SetActive(false);
}

void AnimalIcon::SetSprite(engine::Ref<engine::Sprite> sprite) { _animalView->sprite = std::move(sprite); }

void AnimalIcon::SetContentVisible(bool visible) { _contentContainer->SetActive(visible); }

bool AnimalIcon::IsContentVisible() const { return _contentContainer->ActiveSelf(); }

void AnimalIcon::SetFoundedState() {
    _background->color = _foundedColor;
    _isFound = true;
}

void AnimalIcon::OnDestroyed() {
    // The button may be destroyed first, and an id of 0 means InitializeItem never ran.
    if (_button.IsAlive() && _buttonListener) _button->Clicked.Remove(_buttonListener);
}

}  // namespace games::hide_and_seek
