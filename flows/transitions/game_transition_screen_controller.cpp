/*
 * The controller adds sound and a minimum display time to the show, wait and hide steps of
 * TransitionController. ShowAsync looks up the game's setting, starts the audio fade, prepares the
 * view and notes the time before the base shows it. WaitAsync later measures from that time, so it
 * relies on ShowAsync having run first. The installer hands the scene's view and the minimum time
 * to the controller.
 */
#include "flows/transitions/game_transition_screen_controller.hpp"

#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <stdexcept>

namespace flows::transitions {

namespace {
constexpr float QuickFadeSeconds = 0.1f;

engine::Task<> WaitSeconds(float seconds) { co_await engine::Delay(seconds); }
}  // namespace

void GameTransitionScreenController::Construct(engine::Ref<IGameTransitionScreenView> view,
                                               engine::Ref<IAudioFaderService> audioFaderService,
                                               float minimumAnimationTime) {
    if (!view) throw std::invalid_argument("view");
    if (!audioFaderService) throw std::invalid_argument("audioFaderService");
    if (minimumAnimationTime < 0) throw std::out_of_range("minimumAnimationTime");
    _view = std::move(view);
    _audioFaderService = std::move(audioFaderService);
    _minimalAnimationTime = minimumAnimationTime;
}

std::optional<GameSetting> GameTransitionScreenController::FindGameSetting() const {
    const auto& settings = Context().Settings();
    // Missing settings or view data of another type give no setting and no log entry; a games list
    // without the transition's game is logged below, and the transition goes on without a line.
    auto* games = settings ? dynamic_cast<const GamesTransitionViewSettings*>(settings->ViewSettings.get()) : nullptr;
    if (!games) return std::nullopt;
    std::string from = Context().Transition() ? Context().Transition()->From() : std::string();
    if (games->GameSettings)
        for (const auto& setting : *games->GameSettings)
            if (setting.GameId == from) return setting;
    foundation::DevLog::LogException(
        foundation::LogTags::TransitionSystem(),
        std::make_exception_ptr(std::logic_error("GameSetting not found for gameId: " + from)));
    return std::nullopt;
}

engine::Task<> GameTransitionScreenController::ShowAsync() {
    std::optional<GameSetting> gameSetting = FindGameSetting();
    // Saved before the fade starts, since afterwards the volumes would already be on their way to
    // 0.
    _audioFaderService->SaveVolumes();
    // Not awaited, so the sound fades while the view is coming in.
    _audioFaderService->FadeAllAsync(0, QuickFadeSeconds).Forget();
    _view->Initialize(gameSetting);
    // Unscaled time keeps the measure independent of the game's time scale. It is taken before the
    // view fades in, so the fade counts towards the minimum.
    _startLoadingTime = engine::Scheduler::Current().Time().unscaledTime;
    co_await TransitionController::ShowAsync();
}

engine::Task<> GameTransitionScreenController::WaitAsync() {
    co_await TransitionController::WaitAsync();
    double elapsed = engine::Scheduler::Current().Time().unscaledTime - _startLoadingTime;
    // With a minimum of 2 seconds and 1.25 already gone, 0.75 are left to wait; after 2 seconds or
    // more there is no extra wait.
    float remaining = _minimalAnimationTime - static_cast<float>(elapsed);
    if (remaining > 0) co_await WaitSeconds(remaining).WithCancellation(Token());
}

engine::Task<> GameTransitionScreenController::HideAsync() {
    _audioFaderService->RestoreAsync(0).Forget();
    co_await TransitionController::HideAsync();
}

void GameTransitionScreenControllerInstaller::InstallBindings() {
    IGameTransitionScreenView* view = _gameTransitionView ? _gameTransitionView->Value() : nullptr;
    if (!view) throw std::invalid_argument("[" + TypeName() + "] Contains invalid IGameTransitionScreenView");
    engine::Ref<IGameTransitionScreenView> ref(view);
    // The one view is passed under both interfaces: as ITransitionView for the base's Construct
    // and as IGameTransitionScreenView for this class's own.
    RootContainer().BindInterfacesTo<GameTransitionScreenController>().AsCached().NonLazy().WithArguments(
        engine::Ref<ITransitionView>(ref), ref, _minimumAnimationTime);
}

}  // namespace flows::transitions
