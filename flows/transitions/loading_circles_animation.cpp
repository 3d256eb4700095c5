/*
 * StartAnimation runs CycleAsync as a routine of the component and keeps its id, which
 * StopAnimation needs to end it. Each pass of the cycle builds a sequence of two colour tweens,
 * awaits it and moves on to the next circle, wrapping at the end.
 */
#include "flows/transitions/loading_circles_animation.hpp"

#include "engine/tween/sequence.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

namespace flows::transitions {

namespace {
engine::Ref<engine::Tweener> ColourTo(engine::Handle<engine::UiImage> image, const glm::vec4& colour) {
    auto tween = engine::Tween::To([image] { return image->color; }, [image](const glm::vec4& c) { image->color = c; },
                                   colour, LoadingCirclesAnimation::StepSeconds);
    tween->SetTarget(*image);
    return tween;
}
}  // namespace

void LoadingCirclesAnimation::StartAnimation() {
    // Ends a cycle already running, so that two loops never colour the same circles.
    StopAnimation();
    _routine = StartRoutine(CycleAsync());
}

void LoadingCirclesAnimation::StopAnimation() {
    if (_routine) StopRoutine(*_routine);
    _routine.reset();
}

void LoadingCirclesAnimation::OnEnabled() {
    if (_autoStart) StartAnimation();
}

void LoadingCirclesAnimation::OnDisabled() {
    if (_autoStart) StopAnimation();
    // Needed without _autoStart too, or IsAnimating would go on returning true.
    _routine.reset();  // routines stop with the component
}

engine::Task<> LoadingCirclesAnimation::CycleAsync() {
    const size_t count = _loadingCircles.size();
    // An empty row ends here, as the remainder by count below would divide by zero.
    if (count == 0) co_return;
    for (size_t i = 0;; i = (i + 1) % count) {
        engine::Ref<engine::Sequence> sequence;
        try {
            // With three circles, step 0 dims circle 2 and lights circle 0, step 1 dims 0 and
            // lights 1; a full round takes 1.2 seconds.
            engine::Handle<engine::UiImage> previous = _loadingCircles[i == 0 ? count - 1 : i - 1];
            engine::Handle<engine::UiImage> current = _loadingCircles[i];
            sequence = engine::New<engine::Sequence>();
            sequence->Append(*ColourTo(previous, _inactiveCircle));
            sequence->Join(*ColourTo(current, glm::vec4(1)));
        } catch (...) {
            foundation::DevLog::LogException(foundation::LogTags::TransitionSystem(), std::current_exception());
            co_return;
        }
        co_await *sequence;
    }
}

}  // namespace flows::transitions
