#pragma once
// The game-wide cancellation token every gameplay task is attached to. It lives on a hidden object
// of the game's scene: cancelled when the game is left or its scene goes, fresh in the next game
// scene. Outside a game scene the token handed out is already cancelled.

#include "engine/scene/component.hpp"
#include "engine/tasks/cancellation.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <functional>

namespace games {

class GameCancellationTokenSource final : public engine::Component {
public:
    static engine::CancellationToken Token();
    // Cancels the live token, once; does nothing without a live component.
    static void Cancel();
    // Forgets the live component (between test runs).
    static void Reset();

protected:
    void OnDestroyed() override;

private:
    engine::CancellationSource _source;
};

class GameTaskExtensions final {
public:
    // Waits `seconds` of scaled game time; ends as cancelled, and stops waiting, when the game is
    // left (unlike an attached wait, nothing of it runs on).
    static engine::Task<> Delay(float seconds);
    // Waits until the condition holds, likewise.
    static engine::Task<> Until(std::function<bool()> condition);

    // Ends with the task's outcome, or cancelled as soon as the game token is; a token cancelled
    // already fails it at once. The task's own work is not stopped.
    template <class T>
    static engine::Task<T> AttachGameCancellation(engine::Task<T> task) {
        return ThrowIfCancellationRequestedAndAttachExternalCancellation(std::move(task),
                                                                         GameCancellationTokenSource::Token());
    }

    template <class T>
    static engine::Task<T> ThrowIfCancellationRequestedAndAttachExternalCancellation(engine::Task<T> task,
                                                                                     engine::CancellationToken token) {
        if (token.IsCancelled()) return engine::Task<T>::Cancelled();
        return foundation::FrameTaskExtensions::AttachExternalCancellations(std::move(task), {token});
    }
};

}  // namespace games
