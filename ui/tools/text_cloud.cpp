/*
 * Sizes a speech bubble to its text and glides a slider to a value. A text change or a direct call
 * enters PlayAnimation, which cancels the run in progress and starts Animate; that coroutine calls
 * Resize each frame until the view animation ends. The text has to be constructed before
 * SetAnimationEnabled(true) for its changes to be followed. Both coroutines hold a handle to their
 * own component, because it may be destroyed while they wait.
 */
#include "ui/tools/text_cloud.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/tasks/application_quit_cancellation_token.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "ui/tools/localized_text.hpp"
#include "ui/tools/module_animations.hpp"

#include <algorithm>
#include <cmath>

namespace ui::tools {

void ScalableTextCloud::OnCreated() {
    Component::OnCreated();
    _root = GetComponent<engine::Canvas>();
    // References set in the scene win; the search only fills empty ones.
    if (!localizationSetter.IsSet()) localizationSetter = Owner().GetComponentInChildren<LocalizedText>(true);
    if (!updateViewAnimation.IsSet()) updateViewAnimation = GetComponent<ModuleAnimation>();
}

void ScalableTextCloud::OnDestroyed() {
    StopAnimation();
    // The subscription can exist only while the animation is enabled, as disabling has already
    // removed it.
    if (_isAnimationEnabled)
        if (auto* text = localizationSetter.TryGet(); text && text->IsConstructed())
            text->Setter().TextChanged().RemoveAll(this);
    Component::OnDestroyed();
}

void ScalableTextCloud::Initialize() {
    SetActive(false);
    SetSize({minSize.Width, minSize.Height});
}

void ScalableTextCloud::SetActive(bool active) {
    // Switches the canvas, not the object, so the component keeps its subscription while the
    // bubble is hidden.
    if (auto* canvas = _root.TryGet()) canvas->SetEnabled(active);
}

void ScalableTextCloud::SetAnimationEnabled(bool enabled) {
    // Without this, enabling twice would subscribe twice and each new text would start the
    // animation two times.
    if (enabled == _isAnimationEnabled) return;
    _isAnimationEnabled = enabled;
    auto* text = localizationSetter.TryGet();
    if (enabled) {
        if (text && text->IsConstructed()) text->Setter().TextChanged().Add(this, &ScalableTextCloud::PlayAnimation);
        return;
    }
    // Forgets the last text, so that the same text animates again after the next enabling. A run
    // in progress is not cancelled here.
    _isFirstTimeAnimationStarted = false;
    _previousText.clear();
    if (text && text->IsConstructed()) text->Setter().TextChanged().RemoveAll(this);
}

std::string ScalableTextCloud::ShownText() const {
    auto* text = localizationSetter.TryGet();
    return text ? text->Text().Text() : std::string();
}

void ScalableTextCloud::PlayAnimation() {
    if (!updateViewAnimation.IsAlive() || !_isAnimationEnabled) {
        Resize();
        return;
    }
    // A repeated text returns without even resizing. The flag lets the first play through whatever
    // _previousText holds.
    if (_isFirstTimeAnimationStarted && !animateSameTextOnViewUpdate && ShownText() == _previousText) return;
    _previousText = ShownText();
    _isFirstTimeAnimationStarted = true;
    StopAnimation();
    _cts.emplace();
    foundation::FrameTaskExtensions::Run(foundation::FrameTaskExtensions::AttachExternalCancellations(
        Animate(_cts->Token()), {foundation::ApplicationQuitCancellationToken::Token()}));
}

void ScalableTextCloud::StopAnimation() {
    // Cancels before dropping the source: the running Animate keeps its own token and sees the
    // cancellation when it next resumes. IsAnimating turns false at once, since it also asks for
    // _cts.
    if (_cts) _cts->Cancel();
    _cts.reset();
    if (auto* animation = updateViewAnimation.TryGet()) animation->Stop();
}

engine::Task<> ScalableTextCloud::Animate(engine::CancellationToken token) {
    engine::Handle<ScalableTextCloud> self(this);
    SetSize({minSize.Width, minSize.Height});
    auto play = updateViewAnimation->PlayAsync();
    if (auto* text = localizationSetter.TryGet()) text->Text().Label();  // lays the new text out now
    _running = true;
    // Polls the animation instead of awaiting it, so that the bubble can be resized on every frame
    // of it.
    while (!play.IsDone() && !token.IsCancelled()) {
        Resize();
        co_await engine::NextFrame();
        // Comes before any member is touched again, since the component may have gone during the
        // wait.
        if (!self.IsAlive()) co_return;
    }
    // A cancelled run leaves _running alone: by now it may belong to the run that replaced this
    // one.
    if (token.IsCancelled()) co_return;
    _running = false;
    Resize();
}

void ScalableTextCloud::Resize() {
    auto* text = localizationSetter.TryGet();
    if (text == nullptr) return;
    auto& label = text->Text();
    // With a preferred size of 200 x 40, padding 20 x 10, minimum 80 x 60 and maximum 180 x 100,
    // the sum 220 x 50 becomes 180 x 60.
    glm::vec2 size{label.PreferredSize(0), label.PreferredSize(1)};
    size += padding;
    // The minimum wins where the bounds cross.
    size.x = std::max(std::min(size.x, maxSize.Width), minSize.Width);
    size.y = std::max(std::min(size.y, maxSize.Height), minSize.Height);
    SetSize(size);
}

void ScalableTextCloud::SetSize(glm::vec2 size) {
    if (auto* cloud = cloudTransform.TryGet()) cloud->SetSizeDelta(size);
}

void PlayOnStartScalableTextCloud::OnStarted() {
    Component::OnStarted();
    if (auto* cloud = scalableTextCloud.TryGet()) {
        // Enabling comes first, because PlayAnimation only resizes while the animation is
        // disabled.
        cloud->SetAnimationEnabled(true);
        cloud->PlayAnimation();
    }
}

engine::Task<> LerpedSlider::LerpToTargetAsync(float targetValue, bool notify) {
    engine::Handle<LerpedSlider> self(this);
    _isLerping = true;
    float from = Value();
    // The time follows from the distance: from 2 to 5 at speed 2 takes 1.5 s. A speed of zero or
    // less gives no duration, which also avoids the division.
    float duration = lerpSpeed > 0 ? std::abs(targetValue - from) / lerpSpeed : 0;
    auto glide = engine::Tween::To([self] { return self->Value(); },
                                   [self](const float& value) {
                                       if (self.IsAlive()) self->SetValue(value);
                                   },
                                   targetValue, duration);
    glide->SetTarget(engine::Handle<engine::Object>(self));
    glide->SetEase(engine::Ease::Linear);
    try {
        co_await glide->AwaitCompletion(foundation::ApplicationQuitCancellationToken::Token());
    } catch (...) {
        // Cancellation and failure come this way too. A flag left set would keep OnPointerUp from
        // ever snapping again; LerpCompleted is not raised.
        if (self.IsAlive()) _isLerping = false;
        throw;
    }
    if (!self.IsAlive()) co_return;
    _isLerping = false;
    // Raised after the flag is cleared, so a listener finds the slider idle.
    if (notify) LerpCompleted.Raise();
}

void LerpedSlider::OnPointerUp(engine::PointerEventData& data) {
    // The base runs first, so that Value() below already reflects the release. With the default
    // rounding, 2.5 goes to 2 and 3.5 to 4.
    Slider::OnPointerUp(data);
    if (!snapToInteger || _isLerping) return;
    foundation::FrameTaskExtensions::Run(LerpToTargetAsync(std::nearbyint(Value()), true));
}

void SizeRect::Fields(engine::FieldTable<SizeRect>& t) {
    t.Add("Width", &SizeRect::Width);
    t.Add("Height", &SizeRect::Height);
}

void ScalableTextCloud::Fields(engine::FieldTable<ScalableTextCloud>& t) {
    t.Add("cloudTransform", &ScalableTextCloud::cloudTransform);
    t.Add("localizationSetter", &ScalableTextCloud::localizationSetter);
    t.Add("updateViewAnimation", &ScalableTextCloud::updateViewAnimation);
    t.Add("minSize", &ScalableTextCloud::minSize);
    t.Add("maxSize", &ScalableTextCloud::maxSize);
    t.Add("padding", &ScalableTextCloud::padding);
    t.Add("animateSameTextOnViewUpdate", &ScalableTextCloud::animateSameTextOnViewUpdate);
}

void PlayOnStartScalableTextCloud::Fields(engine::FieldTable<PlayOnStartScalableTextCloud>& t) {
    t.Add("scalableTextCloud", &PlayOnStartScalableTextCloud::scalableTextCloud);
}

void LerpedSlider::Fields(engine::FieldTable<LerpedSlider>& t) {
    // Brings in the fields of the base slider, which this table would otherwise lack.
    t.Inherit<engine::Slider>();
    t.Add("lerpSpeed", &LerpedSlider::lerpSpeed);
    t.Add("snapToInteger", &LerpedSlider::snapToInteger);
}

void RegisterTextCloudTypes(engine::TypeRegistry& registry) {
    registry.Add<ScalableTextCloud>("ScalableTextCloud");
    registry.Add<PlayOnStartScalableTextCloud>("PlayOnStartScalableTextCloud");
    registry.Add<LerpedSlider>("LerpedSlider");
}

}  // namespace ui::tools
