/*
 * Gives each play of an effect its own cancellation source and ties waits to its token, so a new
 * play or a stop ends the waits of the current one.
 */
#include "games/elements/fun/fun_effect.hpp"

#include "engine/tasks/task_scope.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace games::fun {

engine::Task<> BaseFunEffect::PlayAsync() {
    if (_source) _source->Cancel();
    // The old source is cancelled first because emplace destroys it.
    _source.emplace();
    return engine::Task<>::Completed();
}

void BaseFunEffect::Stop() {
    // Completed is raised even when nothing was playing, so listeners must tolerate extra
    // completions.
    if (!_isDisposed && _source) _source->Cancel();
    Completed.Raise();
}

void BaseFunEffect::Dispose() {
    if (_isDisposed) return;
    _source.reset();
    _isDisposed = true;
}

engine::CancellationToken BaseFunEffect::OwnToken() const {
    return _source ? _source->Token() : engine::CancellationToken();
}

engine::Task<> BaseFunEffect::BoundToBoth(engine::Task<> task) const {
    return foundation::FrameTaskExtensions::AttachExternalCancellations(
        std::move(task), {OwnToken(), engine::TaskScope::CurrentToken()});
}

engine::Task<> BaseFunEffect::BoundToOwn(engine::Task<> task) const {
    return foundation::FrameTaskExtensions::AttachExternalCancellations(std::move(task), {OwnToken()});
}

}  // namespace games::fun
