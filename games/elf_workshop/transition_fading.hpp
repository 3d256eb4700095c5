#pragma once
// Every change of view in the elf workshop happens behind a black screen: the input is locked, a
// wait passes, the screen fades to black, the change runs, and the screen fades back. The input
// lock is the game's, here in one place: the workshop's UI, the touch controller and the hints'
// rules are switched on and off together.
//
// Only one transition runs at a time; a request during one is dropped with its change. The input
// is unlocked just before the change runs, so a change that needs it locked locks it again. A
// change that throws is logged, the input stays usable and the screen still fades back; OnFadeOut
// is not raised for it, and what waited for it is dropped.

#include "engine/core/event.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/ui/canvas_group.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/scene/game_services.hpp"

#include <functional>

namespace games::elf_workshop {

class TransitionFading final : public engine::ScopedObject {
public:
    // Seconds of the fade to black, and of the fade back.
    static constexpr float FadeSeconds = 0.5f;

    // `ui`: the workshop's UI, which takes no touch while the input is locked (absent: none).
    TransitionFading(GamePartHost& game, engine::Handle<engine::CanvasGroup> ui, engine::Ref<ITouchController> touch);

    void ResetInput();
    void SetInputEnable(bool enabled);
    bool IsInputEnabled() const noexcept { return _inputEnabled; }
    // Locks the input, waits `wait` real seconds, fades to black, unlocks the input, runs the
    // change, and fades back.
    void Transition(std::function<void()> completion, float wait);
    bool InTransition() const noexcept { return _inTransition; }
    // The black screen put away at once when a transition has it up: for a game left in the middle
    // of one, so that what comes next is not left behind black.
    void ReleaseFader();

    // Raised as a transition starts.
    engine::Event<>& OnFadeIn() { return _onFadeIn; }
    // Raised once the screen has faded back after a change.
    engine::Event<>& OnFadeOut() { return _onFadeOut; }

private:
    engine::Task<> ProcessAsync(std::function<void()> completion, float wait);

    engine::Handle<GamePartHost> _game;
    engine::Handle<engine::CanvasGroup> _ui;
    engine::Ref<ITouchController> _touchController;
    bool _inTransition = false;
    bool _inputEnabled = true;
    bool _ownsFader = false;
    engine::Event<> _onFadeIn;
    engine::Event<> _onFadeOut;
};

}  // namespace games::elf_workshop
