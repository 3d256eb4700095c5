/*
 * Changes an overlay's opacity at a steady rate and reports when the time is up. BeginFade sets
 * the rate and countdown, LateUpdate advances both while drawing is on, and Show copies the result
 * to the image.
 */
#include "games/elements/fun/fading.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/ui_image.hpp"

#include <algorithm>

namespace games::fun {

void Fading::Fields(engine::FieldTable<Fading>& t) {
    t.Add("image", &Fading::_image).Required();
    t.Add("fadingTime", &Fading::_fadingTime);
}

void Fading::SetImage(engine::UiImage& image) {
    _image = &image;
    Show();
}

void Fading::Initialize() {
    _isInitialized = true;
    _isFading = false;
    SetIsDraw(false);
}

void Fading::SetIsDraw(bool draw) {
    _isDraw = draw;
    Show();
}

void Fading::BeginFade(int direction, std::function<void()> callback) {
    _direction = direction;
    _callback = std::move(callback);
    _isFading = true;
    _tickTime = _fadingTime;
    // With a fading time of 2 the speed is 0.5, so a frame of 0.1 seconds changes the opacity by
    // 0.05.
    _speed = _fadingTime > 0 ? 1 / _fadingTime : 0;
}

void Fading::LateUpdate(const engine::FrameTime& time) {
    if (!_isInitialized || !_isDraw) return;
    if (_isFading) {
        _tickTime -= time.deltaTime;
        if (_tickTime <= 0) {
            _isFading = false;
            // The field is emptied before the call, so a callback that begins another fade keeps
            // its new callback.
            if (auto callback = std::exchange(_callback, nullptr)) callback();
        }
        _alpha = std::clamp(_alpha + _speed * float(_direction) * time.deltaTime, 0.0f, 1.0f);
    }
    Show();
}

void Fading::Show() {
    auto* image = _image.TryGet();
    if (image == nullptr) return;
    image->Owner().SetActive(_isDraw);
    image->color.a = _alpha;
}

}  // namespace games::fun
