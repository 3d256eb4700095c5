/*
 * Answers screen size and orientation queries through two replaceable providers, and turns an
 * orientation request into a poll that ends when the provider reports the wanted value. The static
 * functions share one state object, built on first use, which holds the bound window, the
 * providers and a flag that lets one request poll at a time. SetOrientation starts Settle, which
 * awaits SetAsync and then runs the caller's callback. The device providers read the bound window,
 * so BindWindow has to come first for real values; until then they return fixed ones.
 */
#include "foundation/screen/screen_utils.hpp"

#include "engine/runtime/application_events.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <algorithm>
#include <optional>

namespace foundation {
namespace {

constexpr glm::vec2 DefaultSize{1280, 720};

struct ScreenState {
    engine::Handle<engine::Window> window;
    bool keyboardVisible = false;
    std::shared_ptr<IScreenSizeProvider> sizeProvider;
    std::shared_ptr<IScreenOrientationProvider> orientationProvider;
    std::optional<engine::CancellationSource> quit;
    engine::ListenerId quitListener = 0;
    bool isOrientationCheckingStarted = false;
    engine::Event<> onScreenOrientationChanged;
};

ScreenState& State() {
    engine::ApplicationEvents::Quitting();  // outlives this state, which unsubscribes from it
    static ScreenState state;
    // Neither provider is null once this returns: SetProviders skips null arguments and Reset puts
    // in a new object, so callers dereference them unchecked.
    if (!state.sizeProvider) state.sizeProvider = std::make_shared<DeviceScreenSizeProvider>();
    if (!state.orientationProvider) state.orientationProvider = std::make_shared<DeviceScreenOrientationProvider>();
    if (!state.quit) {
        state.quit.emplace();
        state.quitListener = engine::ApplicationEvents::Quitting().Add([] {
            auto& s = State();
            engine::ApplicationEvents::Quitting().Remove(std::exchange(s.quitListener, 0));
            s.quit->Cancel();
        });
    }
    return state;
}

LogTag ScreenTag() { return LogTag({LogTags::Utils(), LogTags::UI()}); }

// Both parameters are taken by value because the coroutine outlives the call that starts it. The
// callback runs after each normal end of SetAsync, including its early returns; a cancellation
// skips it silently, and another failure is logged and skips it too.
engine::Task<> Settle(ScreenOrientation orientation, std::function<void()> onComplete) {
    try {
        co_await ScreenUtils::SetAsync(orientation);
    } catch (const engine::TaskCancelledError&) {
        co_return;
    } catch (...) {
        DevLog::LogError(ScreenTag(), DevLog::ExceptionText(std::current_exception()));
        co_return;
    }
    if (!onComplete) co_return;
    try {
        onComplete();
    } catch (...) {
        DevLog::LogException(ScreenTag(), std::current_exception());
        throw;
    }
}

}  // namespace

float DeviceScreenSizeProvider::GetWidth() {
    auto* window = ScreenUtils::BoundWindow();
    return window ? static_cast<float>(window->Size().x) : DefaultSize.x;
}

float DeviceScreenSizeProvider::GetHeight() {
    auto* window = ScreenUtils::BoundWindow();
    return window ? static_cast<float>(window->Size().y) : DefaultSize.y;
}

// AutoRotation, Unknown and PortraitUpsideDown all fall to Portrait.
ScreenOrientation DeviceScreenOrientationProvider::Map(ScreenOrientation raw) noexcept {
    return raw == ScreenOrientation::LandscapeLeft || raw == ScreenOrientation::LandscapeRight
               ? ScreenOrientation::LandscapeLeft
               : ScreenOrientation::Portrait;
}

ScreenOrientation DeviceScreenOrientationProvider::GetScreenOrientation() {
    auto* window = ScreenUtils::BoundWindow();
    if (!window) return ScreenOrientation::LandscapeLeft;
    // The fallback is the reverse of Map's: an engine value other than Portrait reads as
    // LandscapeLeft.
    return window->Orientation() == engine::ScreenOrientation::Portrait ? ScreenOrientation::Portrait
                                                                        : ScreenOrientation::LandscapeLeft;
}

void DeviceScreenOrientationProvider::SetOrientation(ScreenOrientation newOrientation) {
    auto* window = ScreenUtils::BoundWindow();
    if (!window) return;
    window->SetOrientation(Map(newOrientation) == ScreenOrientation::Portrait ? engine::ScreenOrientation::Portrait
                                                                              : engine::ScreenOrientation::Landscape);
}

ScreenOrientation ScreenUtils::Orientation() { return State().orientationProvider->GetScreenOrientation(); }
float ScreenUtils::Width() { return State().sizeProvider->GetWidth(); }
float ScreenUtils::Height() { return State().sizeProvider->GetHeight(); }
bool ScreenUtils::IsKeyboardVisible() noexcept { return State().keyboardVisible; }
void ScreenUtils::SetKeyboardVisible(bool visible) noexcept { State().keyboardVisible = visible; }
void ScreenUtils::BindWindow(engine::Window* window) noexcept { State().window = window; }
engine::Window* ScreenUtils::BoundWindow() noexcept { return State().window.TryGet(); }
void ScreenUtils::KeepScreenOn() {
    if (auto* window = BoundWindow()) window->KeepScreenOn(true);
}
engine::Event<>& ScreenUtils::OnScreenOrientationChanged() { return State().onScreenOrientationChanged; }

void ScreenUtils::SetProviders(std::shared_ptr<IScreenSizeProvider> size,
                               std::shared_ptr<IScreenOrientationProvider> orientation) {
    auto& state = State();
    // A null argument keeps the provider already in place, so one can be replaced alone.
    if (size) state.sizeProvider = std::move(size);
    if (orientation) state.orientationProvider = std::move(orientation);
}

void ScreenUtils::Reset() {
    auto& state = State();
    // A waiting poll that finds the flag down when it next wakes ends normally, so its completion
    // callback still runs. The size provider, window and keyboard state are kept.
    state.isOrientationCheckingStarted = false;
    state.orientationProvider = std::make_shared<DeviceScreenOrientationProvider>();
}

engine::Task<> ScreenUtils::SetAsync(ScreenOrientation newOrientation) {
    auto& state = State();
    if (state.isOrientationCheckingStarted) co_return;
    const ScreenOrientation before = Orientation();
    if (before == newOrientation) co_return;
    // Raised before the first wait, so a request made meanwhile returns at the check above without
    // reaching the provider.
    state.isOrientationCheckingStarted = true;
    state.orientationProvider->SetOrientation(newOrientation);
    engine::CancellationToken quit = state.quit->Token();
    // Said once per change; the poll below runs every few frames until the device has turned.
    DevLog::LogMessage(ScreenTag(), "Check orientation...");
    while (State().isOrientationCheckingStarted && !quit.IsCancelled()) {
        if (Orientation() == newOrientation) {
            DevLog::LogMessage(ScreenTag(), fmt::format("Orientation changed from {} to {}", engine::EnumName(before),
                                                        engine::EnumName(newOrientation)));
            // Lowered before the event is raised, so a listener can start a new request from
            // inside its handler.
            State().isOrientationCheckingStarted = false;
            State().onScreenOrientationChanged.Raise();
            co_return;
        }
        // 50 / 1000.0f is 0.05 seconds; an integer divisor would give 0.
        co_await engine::DelayUnscaled(OrientationCheckingPeriod / 1000.0f);
        // Without this throw a quit would end the loop like a finished request, and Settle would
        // run the callback.
        quit.ThrowIfCancelled();
    }
}

void ScreenUtils::SetOrientation(ScreenOrientation orientation, std::function<void()> onComplete) {
    Settle(orientation, std::move(onComplete)).Forget();
}

}  // namespace foundation
