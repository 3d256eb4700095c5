/*
 * Runs the taps, texts and timing of the greeting pages. On the plain greeting, a sign-in or
 * continue tap goes through ExecuteWithTiboTransition, which lets Tibo hide first and holds
 * _isInteractionsDisabled so that a second tap in between is dropped. The transition page and the
 * animator instead walk a list of steps in a coroutine, StepsAsync, started from Show or
 * PlayAsync. A step's text, cloud and voice-over run beside that loop as separate tasks, while the
 * awaits in the loop set the pace. They share the token of _cts, which a new showing, destruction
 * or application quit cancels.
 */
#include "screens/onboarding/greeting_page_views.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "foundation/tasks/application_quit_cancellation_token.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "screens/onboarding/onboarding_view_elements.hpp"
#include "screens/onboarding/onboarding_view_tools.hpp"
#include "screens/onboarding/view_tweens.hpp"
#include "services/audio/audio_stream.hpp"
#include "services/audio/audio_stream_extensions.hpp"
#include "services/localization/localization_system.hpp"
#include "ui/tools/localized_text.hpp"
#include "ui/tools/text_cloud.hpp"

#include <algorithm>

namespace screens::onboarding {

void GreetingPageView::Fields(engine::FieldTable<GreetingPageView>& t) {
    t.Inherit<PageView>();
    t.Add("additionalContinueButton", &GreetingPageView::additionalContinueButton);
    t.Add("authenticationButton", &GreetingPageView::authenticationButton);
    t.Add("policyComponent", &GreetingPageView::policyComponent);
    t.Add("policiesLocalizationKey", &GreetingPageView::policiesLocalizationKey);
    t.Add("tiboView", &GreetingPageView::tiboView);
}

// The policy text is set before the base shows the page. With no policy component or an empty key
// the text stays as it is.
void GreetingPageView::Show() {
    if (auto* policy = policyComponent.TryGet(); policy && !policiesLocalizationKey.empty()) {
        std::vector<foundation::FormatArgument> arguments;
        // A slot without a value becomes an empty string instead of being left out, so later
        // arguments keep their positions: "a", none, "b" is passed as "a", "", "b". Without a
        // provider the key is set with no arguments.
        if (const auto& provider = FormatParametersProvider())
            for (auto& slot : provider->GetParameters()) arguments.emplace_back(slot.value_or(""));
        policy->Text().SetKey(policiesLocalizationKey, std::move(arguments));
    }
    PageView::Show();
}

// Called by GreetingController when it initializes the view. The object is switched only when its
// own active flag differs, so repeated calls change nothing.
void GreetingPageView::SetAuthenticationActive(bool active) {
    auto* button = authenticationButton.TryGet();
    if (button && button->Owner().ActiveSelf() != active) button->Owner().SetActive(active);
}

void GreetingPageView::SubscribeEvents() {
    PageView::SubscribeEvents();
    // The flag guards only the listeners added below. Without it a second call would add them
    // again, and one tap would be handled twice.
    if (_subscribed) return;
    _subscribed = true;
    if (auto* button = authenticationButton.TryGet()) button->Clicked.Add(this, [this] { OnAuthenticationClicked(); });
    if (auto* policy = policyComponent.TryGet())
        policy->Clicked.Add(this, [this](const std::string& id) { OnPolicyClicked(id); });
    if (auto* button = additionalContinueButton.TryGet()) button->Clicked.Add(this, [this] { OnContinueClicked(); });
}

// Listeners were added with this as their owner, so they are removed by owner and no ids have to
// be kept. Clearing the flag lets a later SubscribeEvents add them again.
void GreetingPageView::UnsubscribeEvents() {
    PageView::UnsubscribeEvents();
    _subscribed = false;
    if (auto* button = authenticationButton.TryGet()) button->Clicked.RemoveAll(this);
    if (auto* policy = policyComponent.TryGet()) policy->Clicked.RemoveAll(this);
    if (auto* button = additionalContinueButton.TryGet()) button->Clicked.RemoveAll(this);
}

// The link id in the text must be the name of a PolicyType value; an id that matches none raises
// nothing.
void GreetingPageView::OnPolicyClicked(const std::string& linkId) {
    if (auto value = engine::TableOfEnum<integrations::PolicyType>().ValueOf(linkId))
        PolicyClicked.Raise(static_cast<integrations::PolicyType>(*value));
}

// Listeners hear of the tap while Tibo is hidden. He is put back to Initial only afterwards, since
// this page stays in place behind the sign-in; the continue path has no such step.
void GreetingPageView::OnAuthenticationClicked() {
    ExecuteWithTiboTransition([this] {
        AuthenticationClicked.Raise();
        if (auto* tibo = tiboView.TryGet()) tibo->SetTiboState(TiboState::Initial, true);
    });
}

void GreetingPageView::OnContinueClicked() {
    // The call must name PageView. An unqualified call would come back to this override, find
    // interactions disabled and return, and the tap would never be reported.
    ExecuteWithTiboTransition([this] { PageView::OnContinueClicked(); });
}

// Runs action once Tibo has hidden, or at once when there is no Tibo. The flag set here is cleared
// only after action has run, so taps during the hiding and during action itself are dropped.
void GreetingPageView::ExecuteWithTiboTransition(std::function<void()> action) {
    if (_isInteractionsDisabled) return;
    _isInteractionsDisabled = true;
    auto* tibo = tiboView.TryGet();
    if (!tibo) {
        // A destructor clears the flag, so it is reset even if action throws.
        struct Clear {
            bool& flag;
            ~Clear() { flag = false; }
        } clear{_isInteractionsDisabled};
        action();
        return;
    }
    // The hide task and the next-frame call can outlive the view. The actions passed in capture a
    // raw this, so the handle has to be checked before action is called.
    engine::Handle<GreetingPageView> self(this);
    foundation::FrameTaskExtensions::Run(tibo->SetTiboStateAsync(TiboState::HideInitial), [self, action] {
        foundation::NextFrameCall::Add([self, action] {
            if (!self.IsAlive()) return;
            struct Clear {
                engine::Handle<GreetingPageView> view;
                ~Clear() {
                    // Checked again here because action itself may have destroyed the view.
                    if (view.IsAlive()) view->_isInteractionsDisabled = false;
                }
            } clear{self};
            action();
        });
    });
}

// Many fields count only while a switch is on. The localization key and showTextDuration need
// isTextAnimationEnabled, and hideTextDuration needs hideTextEnabled as well. The audio key is
// played only if isAudioEnabled is set together with a text or a cloud, and the continue delay and
// duration need isShowContinueEnabled.
void GreetingStep::Fields(engine::FieldTable<GreetingStep>& t) {
    t.Add("tiboState", &GreetingStep::tiboState);
    t.Add("waitChangeState", &GreetingStep::waitChangeState);
    t.Add("isTextAnimationEnabled", &GreetingStep::isTextAnimationEnabled);
    t.Add("useScalableTextCloud", &GreetingStep::useScalableTextCloud);
    t.Add("localizationKeys", &GreetingStep::localizationKeys);
    t.Add("showTextDelay", &GreetingStep::showTextDelay);
    t.Add("readingDuration", &GreetingStep::readingDuration);
    t.Add("showTextDuration", &GreetingStep::showTextDuration);
    t.Add("hideTextEnabled", &GreetingStep::hideTextEnabled);
    t.Add("hideTextDuration", &GreetingStep::hideTextDuration);
    t.Add("isAudioEnabled", &GreetingStep::isAudioEnabled);
    t.Add("audioKey", &GreetingStep::audioKey);
    t.Add("isShowContinueEnabled", &GreetingStep::isShowContinueEnabled);
    t.Add("showContinueDelay", &GreetingStep::showContinueDelay);
    t.Add("showContinueDuration", &GreetingStep::showContinueDuration);
    t.Add("scalableTextCloud", &GreetingStep::scalableTextCloud);
}

void GreetingTransitionPageView::Fields(engine::FieldTable<GreetingTransitionPageView>& t) {
    t.Inherit<PageView>();
    t.Add("tiboView", &GreetingTransitionPageView::tiboView);
    t.Add("textView", &GreetingTransitionPageView::textView);
    t.Add("continueFadeGroup", &GreetingTransitionPageView::continueFadeGroup);
    t.Add("steps", &GreetingTransitionPageView::steps);
}

// A service that is not supplied is stored as null. RunAudioWithDelayAsync needs both, so one
// missing service is enough to play no voice-over.
void GreetingTransitionPageView::Construct(
    std::optional<std::shared_ptr<services::audio::IAudioController>> audioController,
    std::optional<std::shared_ptr<services::localization::ILocalizationSystem>> localization) {
    _audioController = audioController.value_or(nullptr);
    _localization = localization.value_or(nullptr);
}

// The view is reset before the steps start, otherwise the reset could undo what the first step has
// already shown.
void GreetingTransitionPageView::Show() {
    ResetView();
    // A new showing replaces the steps of the one before.
    if (_cts) _cts->Cancel();
    _cts.emplace(engine::CancellationSource::Linked({foundation::ApplicationQuitCancellationToken::Token()}));
    foundation::FrameTaskExtensions::Run(StepsAsync(_cts->Token()));
    PageView::Show();
}

// Cancelling ends the waits of the step loop and its side tasks before the base tears the page
// down.
void GreetingTransitionPageView::OnDestroyed() {
    if (_cts) _cts->Cancel();
    _cts.reset();
    PageView::OnDestroyed();
}

void GreetingTransitionPageView::ResetView() {
    // Alpha and interactability are both reset, because a button that is merely transparent could
    // still take taps.
    if (auto* group = continueFadeGroup.TryGet()) group->alpha = 0;
    if (auto* button = continueButton.TryGet()) button->SetInteractable(false);
    if (auto* text = textView.TryGet()) foundation::FrameTaskExtensions::Run(text->HideAsync(0));
    // Tibo starts in the first step's state. The check for empty steps is needed because front()
    // on an empty vector is undefined.
    if (auto* tibo = tiboView.TryGet(); tibo && !steps.empty()) tibo->SetTiboState(steps.front().tiboState, true);
}

float GreetingTransitionPageView::ReadingPause(const GreetingStep& step) const {
    float pause = step.readingDuration;
    // Without audio, or with an empty stream, the pause remains readingDuration.
    if (step.isAudioEnabled && !services::audio::AudioStreamExtensions::IsEmpty(_audioStream.Raw())) {
        float length = _audioStream->Length();
        if (step.waitChangeState) {
            float stateDuration = tiboView.TryGet() ? tiboView->GetTiboStateDuration(step.tiboState) : 0;
            // The state and the delay start together, so by the end of the state the voice-over
            // has played for stateDuration - showTextDelay seconds. With a length of 5, a state of
            // 2 and a delay of 0.5 it has played 1.5, and 3.5 remain. With a length of 1 the
            // result is -0.5, which is raised to 0 below.
            pause = length - (stateDuration - step.showTextDelay);
        } else {
            pause = length - step.showTextDelay;
        }
    }
    // A voice-over shorter than the state (or than its delay) leaves nothing to wait for.
    return std::max(pause, 0.0f);
}

engine::Task<> GreetingTransitionPageView::RunAudioWithDelayAsync(engine::EnumKey key, float delay,
                                                                  engine::CancellationToken token) {
    if (!_audioController || !_localization) co_return;
    // The sound is started and paused straight away instead of being started after the delay. The
    // stream is thus already stored during the delay, and ReadingPause can ask for its length.
    _audioStream = _audioController->PlayLocalizedSound(key, _localization->GetLanguage());
    if (_audioStream) _audioStream->Pause();
    co_await WaitSeconds(delay, token);
    if (_audioStream) _audioStream->Unpause();
}

namespace {

// The parameters are taken by value because the coroutine outlives the call that starts it. The
// handle is checked after the wait, as the text may be gone by then.
engine::Task<> ShowTextLater(engine::Handle<TextView> text, std::string key, float delay, float duration,
                             engine::CancellationToken token) {
    co_await WaitSeconds(delay, token);
    if (text.IsAlive()) co_await text->ShowAsync(std::move(key), duration);
}

// With activateObject the cloud's object is switched on before its animation starts. The animator
// asks for this; the transition page does not.
engine::Task<> ShowCloudLater(engine::Handle<ui::tools::ScalableTextCloud> cloud, float delay, bool activateObject,
                              engine::CancellationToken token) {
    co_await WaitSeconds(delay, token);
    if (!cloud.IsAlive()) co_return;
    if (activateObject) cloud->Owner().SetActive(true);
    cloud->SetActive(true);
    cloud->SetAnimationEnabled(true);
    cloud->PlayAnimation();
}

}  // namespace

// Plays the steps in order. The delay of text, cloud and voice-over counts from the start of the
// step, not from the end of Tibo's state change.
engine::Task<> GreetingTransitionPageView::StepsAsync(engine::CancellationToken token) {
    engine::Handle<GreetingTransitionPageView> self(this);
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!self.IsAlive()) co_return;
        // A copy, kept in the coroutine's frame, so the step stays valid across the awaits
        // whatever happens to the vector.
        const auto step = steps[i];
        if (step.isTextAnimationEnabled) {
            if (step.isAudioEnabled)
                foundation::FrameTaskExtensions::Run(RunAudioWithDelayAsync(step.audioKey, step.showTextDelay, token));
            foundation::FrameTaskExtensions::Run(
                ShowTextLater(textView, step.localizationKeys, step.showTextDelay, step.showTextDuration, token));
        }
        if (step.useScalableTextCloud) {
            if (step.isAudioEnabled)
                foundation::FrameTaskExtensions::Run(RunAudioWithDelayAsync(step.audioKey, step.showTextDelay, token));
            foundation::FrameTaskExtensions::Run(
                ShowCloudLater(step.scalableTextCloud, step.showTextDelay, false, token));
        }
        if (auto* tibo = tiboView.TryGet()) {
            // When the change is awaited, the reading pause starts after it. Otherwise both start
            // together, and the text delay eats into the pause: with a delay of 0.5, a fade of 0.3
            // and a pause of 1, the text is complete at 0.8 and the pause ends at 1.
            if (step.waitChangeState)
                co_await tibo->SetTiboStateAsync(step.tiboState).WithCancellation(token);
            else
                foundation::FrameTaskExtensions::Run(tibo->SetTiboStateAsync(step.tiboState));
        }
        co_await WaitSeconds(ReadingPause(step), token);
        // The hiding is awaited, so the next step starts only after the text has gone.
        if (step.isTextAnimationEnabled && step.hideTextEnabled)
            if (auto* text = textView.TryGet()) co_await text->HideAsync(step.hideTextDuration).WithCancellation(token);
        if (step.useScalableTextCloud && step.hideTextEnabled)
            if (auto* cloud = step.scalableTextCloud.TryGet()) cloud->Owner().SetActive(false);
        if (step.isShowContinueEnabled) {
            co_await WaitSeconds(step.showContinueDelay, token);
            // The button takes taps as soon as its fade starts. The fade is not awaited, so it
            // does not hold up a following step.
            if (auto* button = continueButton.TryGet()) button->SetInteractable(true);
            if (auto* group = continueFadeGroup.TryGet()) FadeGroup(*group, 1, step.showContinueDuration);
        }
    }
}

void GreetingAnimatorStep::Fields(engine::FieldTable<GreetingAnimatorStep>& t) {
    t.Add("tiboState", &GreetingAnimatorStep::tiboState);
    t.Add("waitChangeState", &GreetingAnimatorStep::waitChangeState);
    t.Add("useScalableTextCloud", &GreetingAnimatorStep::useScalableTextCloud);
    t.Add("showTextDelay", &GreetingAnimatorStep::showTextDelay);
    t.Add("hideTextEnabled", &GreetingAnimatorStep::hideTextEnabled);
    t.Add("scalableTextCloud", &GreetingAnimatorStep::scalableTextCloud);
}

void GreetingTransitionAnimator::Fields(engine::FieldTable<GreetingTransitionAnimator>& t) {
    t.Add("tiboView", &GreetingTransitionAnimator::tiboView);
    t.Add("steps", &GreetingTransitionAnimator::steps);
}

// Events other than Shown return before Stop, so they leave a running play alone. This is not a
// coroutine itself: the old play is stopped and Tibo set to the first state during the call.
engine::Task<> GreetingTransitionAnimator::PlayAsync(flows::screens::ScreenEvent screenEvent) {
    if (screenEvent != flows::screens::ScreenEvent::Shown) return engine::Task<>::Completed();
    Stop();
    _cts.emplace(engine::CancellationSource::Linked({foundation::ApplicationQuitCancellationToken::Token()}));
    if (auto* tibo = tiboView.TryGet(); tibo && !steps.empty()) tibo->SetTiboState(steps.front().tiboState, true);
    return StepsAsync(_cts->Token());
}

// Can be called repeatedly, since an empty _cts makes it do nothing. PlayAsync and OnDestroyed
// both rely on it.
void GreetingTransitionAnimator::Stop() {
    if (_cts) _cts->Cancel();
    _cts.reset();
}

// Like the page's loop, but with no reading pause: only an awaited state change holds a step open.
// A cancellation is caught here, so a stopped effect ends normally for whoever awaits it, while
// other errors pass through.
engine::Task<> GreetingTransitionAnimator::StepsAsync(engine::CancellationToken token) {
    try {
        for (size_t i = 0; i < steps.size(); ++i) {
            if (token.IsCancelled()) co_return;
            const auto step = steps[i];
            if (step.useScalableTextCloud)
                foundation::FrameTaskExtensions::Run(
                    ShowCloudLater(step.scalableTextCloud, step.showTextDelay, true, token));
            if (auto* tibo = tiboView.TryGet()) {
                if (step.waitChangeState)
                    co_await tibo->SetTiboStateAsync(step.tiboState).WithCancellation(token);
                else
                    foundation::FrameTaskExtensions::Run(tibo->SetTiboStateAsync(step.tiboState));
            }
            // A step that does not wait for its state has no await that could report the
            // cancellation, so the token is asked directly. A cancelled play leaves the cloud as
            // it is.
            if (token.IsCancelled()) co_return;
            if (step.useScalableTextCloud && step.hideTextEnabled)
                if (auto* cloud = step.scalableTextCloud.TryGet()) cloud->Owner().SetActive(false);
        }
    } catch (const engine::TaskCancelledError&) {
    }
}

void RegisterGreetingPageViewTypes(engine::TypeRegistry& registry) {
    registry.Add<GreetingPageView, PageView>();
    registry.Add<GreetingStep>();
    registry.Add<GreetingTransitionPageView, PageView>();
    registry.Add<GreetingAnimatorStep>();
    registry.Add<GreetingTransitionAnimator>();
}

}  // namespace screens::onboarding
