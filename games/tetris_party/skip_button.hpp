#pragma once
// The button that cuts the mascot's introduction or the dance party short. Shown, it grows in,
// then every few seconds pulses or shakes to draw the eye, the two effects in turn in random order;
// hidden, it shrinks away and stops.

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "foundation/collections/random_list.hpp"

#include <glm/gtc/quaternion.hpp>

namespace games::tetris_party {

// Sits above its button, which it switches on and off.
class SkipButtonBehaviour final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SkipButtonBehaviour>& t);

    void SetButton(engine::Button& button) { _button = engine::Handle<engine::Button>(&button); }
    // Grows the hidden button in over `enableDuration` seconds; pressable once grown.
    void Enable(float enableDuration);
    // Shrinks the shown button away over `disableDuration` seconds and stops its effects.
    void Disable(float disableDuration);
    bool IsShown() const;

    // Raised at every press.
    engine::Event<> Clicked;

    // The attention loop: a pause, then the next effect, whose end starts the loop again.
    void PlayAction();
    void PlaySizeChange();
    void PlayShake();
    // Stops the running effect and puts the button back as it stood.
    void Reset();
    void CancelToken();

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    enum class Attention { Pulse, Shake };
    engine::Task<> PlayActionAsync(engine::CancellationToken token);
    engine::Button* Button() const { return _button.TryGet(); }

    engine::Handle<engine::Button> _button;
    float _repeatTime = 3;
    float _scaleModificator = 1.2f;
    float _scaleDuration = 0.3f;
    float _punchModificator = 0.3f;
    float _punchDuration = 0.5f;

    // Where an effect found it in its parent (a canvas lays it out): the effect's end puts it back.
    void TakePlace();
    glm::vec3 _originalPos{0};
    glm::quat _originalRotation{1, 0, 0, 0};
    bool _placeTaken = false;
    engine::Ref<engine::Tween> _tween;
    foundation::RandomList<Attention> _actions{{Attention::Pulse, Attention::Shake}};
    // Cancelled by CancelToken: a pause started under it ends without an effect.
    engine::CancellationSource _cancellationTokenSource;
};

}  // namespace games::tetris_party
