#pragma once
// A full-screen fade over everything: an overlay image whose opacity moves towards opaque
// (direction +1) or clear (-1) over the fade time, only while drawing is on. A fade starts from the
// opacity the last one left; its callback runs once, when its time is up.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"

#include <functional>

namespace engine {
class UiImage;
}

namespace games::fun {

class Fading final : public engine::Component {
public:
    static void Fields(engine::FieldTable<Fading>& t);

    // The overlay it tints, on an object of its own (it is shown only while drawing is on); its
    // rectangle should cover the screen.
    void SetImage(engine::UiImage& image);
    void SetFadingTime(float seconds) noexcept { _fadingTime = seconds; }
    bool IsDraw() const noexcept { return _isDraw; }
    void SetIsDraw(bool draw);
    float Alpha() const noexcept { return _alpha; }

    void Initialize();
    void BeginFade(int direction, std::function<void()> callback);

protected:
    void OnCreated() override { Initialize(); }
    void LateUpdate(const engine::FrameTime& time) override;

private:
    void Show();

    engine::Handle<engine::UiImage> _image;
    float _fadingTime = 1;
    bool _isDraw = false;
    std::function<void()> _callback;
    int _direction = -1;
    float _alpha = 0;
    float _tickTime = 0;
    float _speed = 0;
    bool _isInitialized = false;
    bool _isFading = false;
};

}  // namespace games::fun
