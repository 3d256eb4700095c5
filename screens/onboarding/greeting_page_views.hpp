#pragma once
// The first pages: the greeting with Tibo, the legal links, an optional sign-in and one or two
// continue buttons (Tibo hides before a tap is reported); a greeting transition that plays a list of
// steps (Tibo's states, fading texts or a growing cloud, voice-overs, reading pauses) before its
// continue button appears; and the same kind of steps as a screen's own effect.

#include "engine/data/enum_key.hpp"
#include "flows/screens/screen_stateful_effects.hpp"
#include "screens/onboarding/page_view_contracts.hpp"
#include "screens/onboarding/tibo_view.hpp"
#include "services/audio/audio_stream.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class TypeRegistry;
}  // namespace engine
namespace services::localization {
class ILocalizationSystem;
}
namespace ui::tools {
class ScalableTextCloud;
}

namespace screens::onboarding {

class PolicyComponent;
class TextView;

class GreetingPageView final : public PageView, public IGreetingPageView {
public:
    static void Fields(engine::FieldTable<GreetingPageView>& t);
    // Each optional.
    engine::Handle<engine::Button> additionalContinueButton;
    engine::Handle<engine::Button> authenticationButton;
    engine::Handle<PolicyComponent> policyComponent;
    std::string policiesLocalizationKey;
    engine::Handle<TiboView> tiboView;

    void Show() override;
    void SetAuthenticationActive(bool active) override;
    // Tibo hides first; taps meanwhile are ignored.
    void OnContinueClicked() override;
    bool IsInteractionsDisabled() const noexcept { return _isInteractionsDisabled; }

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    void OnPolicyClicked(const std::string& linkId);
    void OnAuthenticationClicked();
    void ExecuteWithTiboTransition(std::function<void()> action);

    bool _isInteractionsDisabled = false;
    bool _subscribed = false;
};

struct GreetingStep {
    static void Fields(engine::FieldTable<GreetingStep>& t);
    TiboState tiboState = TiboState::None;
    bool waitChangeState = false;
    bool isTextAnimationEnabled = false;
    bool useScalableTextCloud = false;
    std::string localizationKeys;
    float showTextDelay = 0;
    float readingDuration = 1;
    float showTextDuration = 0.3f;
    bool hideTextEnabled = false;
    float hideTextDuration = 0.3f;
    bool isAudioEnabled = false;
    engine::EnumKey audioKey;
    bool isShowContinueEnabled = false;
    float showContinueDelay = 0;
    float showContinueDuration = 0.3f;
    engine::Handle<ui::tools::ScalableTextCloud> scalableTextCloud;

    bool IsTextOrCloudEnabled() const noexcept { return isTextAnimationEnabled || useScalableTextCloud; }
};

class GreetingTransitionPageView final : public PageView {
public:
    static void Fields(engine::FieldTable<GreetingTransitionPageView>& t);
    using ConstructBase = PageView;

    engine::Handle<TiboView> tiboView;
    engine::Handle<TextView> textView;
    engine::Handle<engine::CanvasGroup> continueFadeGroup;
    std::vector<GreetingStep> steps;  // at least one

    // The voice-overs; without them every step pauses for its reading time.
    void Construct(std::optional<std::shared_ptr<services::audio::IAudioController>> audioController,
                   std::optional<std::shared_ptr<services::localization::ILocalizationSystem>> localization);
    void Show() override;
    // Seconds the step pauses after its state: until its voice-over ends, or its reading time.
    float ReadingPause(const GreetingStep& step) const;

protected:
    void OnDestroyed() override;

private:
    void ResetView();
    engine::Task<> StepsAsync(engine::CancellationToken token);
    engine::Task<> RunAudioWithDelayAsync(engine::EnumKey key, float delay, engine::CancellationToken token);

    std::shared_ptr<services::audio::IAudioController> _audioController;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    engine::Ref<services::audio::IAudioStream> _audioStream;
    std::optional<engine::CancellationSource> _cts;
};

struct GreetingAnimatorStep {
    static void Fields(engine::FieldTable<GreetingAnimatorStep>& t);
    TiboState tiboState = TiboState::None;
    bool waitChangeState = false;
    bool useScalableTextCloud = false;
    float showTextDelay = 0;
    bool hideTextEnabled = false;
    engine::Handle<ui::tools::ScalableTextCloud> scalableTextCloud;
};

class GreetingTransitionAnimator final : public engine::Component, public flows::screens::IScreenStatefulEffects {
public:
    static void Fields(engine::FieldTable<GreetingTransitionAnimator>& t);
    engine::Handle<TiboView> tiboView;
    std::vector<GreetingAnimatorStep> steps;

    // Plays the steps when the screen is shown; other events complete at once.
    engine::Task<> PlayAsync(flows::screens::ScreenEvent screenEvent) override;
    void Stop() override;

protected:
    void OnDestroyed() override { Stop(); }

private:
    engine::Task<> StepsAsync(engine::CancellationToken token);
    std::optional<engine::CancellationSource> _cts;
};

void RegisterGreetingPageViewTypes(engine::TypeRegistry& registry);

}  // namespace screens::onboarding
