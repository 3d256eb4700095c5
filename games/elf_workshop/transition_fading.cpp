/*
 * Runs a change of view behind a black screen as one coroutine, started by Transition and carried
 * through by ProcessAsync. Two flags track it: _inTransition turns further requests away until the
 * screen is black, and _ownsFader tells ReleaseFader whether there is a fade to put away.
 */
#include "games/elf_workshop/transition_fading.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "ui/tools/fader.hpp"

#include <fmt/format.h>

#include <exception>
#include <typeinfo>

namespace games::elf_workshop {

TransitionFading::TransitionFading(GamePartHost& game, engine::Handle<engine::CanvasGroup> ui,
                                   engine::Ref<ITouchController> touch)
    : engine::ScopedObject(engine::Ref<engine::TaskScope>(&game.Tasks())),
      _game(&game),
      _ui(std::move(ui)),
      _touchController(std::move(touch)) {}

void TransitionFading::ResetInput() {
    if (_game) _game->Input().ResetTouch();
}

void TransitionFading::SetInputEnable(bool enabled) {
    // The flag is recorded even when the game is gone, so IsInputEnabled reports the last request.
    _inputEnabled = enabled;
    if (!_game) return;
    auto& hints = _game->Hints();
    if (!enabled) hints.ResetRules();
    hints.SetRulesEnabled(enabled);
    if (auto* ui = _ui.TryGet()) ui->interactable = enabled;
    if (_touchController) _touchController->SetEnabled(enabled);
}

void TransitionFading::Transition(std::function<void()> completion, float wait) {
    if (_inTransition) return;
    // Listeners run before the flag and the lock are set, so they still see InTransition() as
    // false.
    _onFadeIn.Raise();
    _inTransition = true;
    SetInputEnable(false);
    foundation::FrameTaskExtensions::Run(ProcessAsync(std::move(completion), wait));
}

// With a wait of 1, the change runs about 1.5 seconds after the request and OnFadeOut follows at
// about 2.
engine::Task<> TransitionFading::ProcessAsync(std::function<void()> completion, float wait) {
    // This reference keeps the object alive across the awaits, even if its other owners let go.
    engine::Ref<TransitionFading> self(this);
    co_await engine::DelayUnscaled(wait);
    // Set before the fade begins, so ReleaseFader also works on a half-black screen; during the
    // wait it does nothing.
    _ownsFader = true;
    co_await ui::tools::Fader::ShowBlackAsync(FadeSeconds);
    ResetInput();
    SetInputEnable(true);
    _inTransition = false;
    bool failed = false;
    try {
        if (completion) completion();
    } catch (const std::exception& error) {
        // The failure is carried out in a flag because C++ allows no co_await in a catch block,
        // and the fade back must still be awaited.
        failed = true;
        foundation::DevLog::LogError(foundation::LogTags::Game(),
                                     fmt::format("Exception: {}, stacktrace: {}", error.what(), typeid(error).name()));
    }
    if (failed) {
        // Whatever the change locked before it failed is given back: the child can go on.
        _onFadeOut.Clear();
        ResetInput();
        SetInputEnable(true);
    }
    co_await ui::tools::Fader::HideAsync(FadeSeconds);
    // Ownership ends before listeners run, so a ReleaseFader call from one of them does nothing.
    _ownsFader = false;
    if (!failed) _onFadeOut.Raise();
}

void TransitionFading::ReleaseFader() {
    if (!_ownsFader) return;
    _ownsFader = false;
    ui::tools::Fader::Hide();
}

}  // namespace games::elf_workshop
