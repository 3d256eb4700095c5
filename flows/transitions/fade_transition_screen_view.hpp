#pragma once
// A transition view that fades a full-screen canvas group in and out and blocks touches while it
// is up: from the first moment of showing until the fade out has ended.

#include "engine/tasks/cancellation.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "flows/transitions/bridge_transition_host.hpp"

#include <optional>

namespace flows::transitions {

class FadeTransitionScreenView : public engine::Component, public virtual ITransitionView {
public:
    engine::Handle<engine::Canvas> Root;
    // Optional: without a group, showing and hiding only switch the view on and off.
    engine::Handle<engine::CanvasGroup> Group;
    // Optional: active while the view is up.
    engine::Handle<engine::SceneObject> Blocker;
    // Optional: what the cover shows over its backdrop (a title, the mascot). It appears once the
    // cover is opaque and leaves before the cover fades, so that it never shows through what the
    // cover reveals or hides (a screen with a mascot of its own would show two of it).
    engine::Handle<engine::CanvasGroup> Figure;
    // Seconds.
    float ShowDuration = 0.5f;
    float HideDuration = 0.5f;
    float FigureDuration = 0.2f;

    engine::Task<> ShowAsync() override;
    engine::Task<> WaitAsync() override { return engine::Task<>::Completed(); }
    engine::Task<> HideAsync() override;
    virtual void SetViewEnabled(bool enabled);

protected:
    void OnDestroyed() override;
    // Cancelled when the view is destroyed.
    engine::CancellationToken Token() const {
        return _cancellation ? _cancellation->Token() : engine::CancellationToken::None();
    }

private:
    static engine::Task<> FadeAsync(engine::Handle<engine::CanvasGroup> group, float to, float duration,
                                    engine::CancellationToken token);

    std::optional<engine::CancellationSource> _cancellation{std::in_place};
    // Counts the shows and hides begun, so that a show overtaken by a hide ends there.
    uint64_t _fade = 0;
};

}  // namespace flows::transitions
