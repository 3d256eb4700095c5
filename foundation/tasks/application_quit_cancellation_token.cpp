/*
 * Holds one process-wide cancellation source, made by the first Token call together with the quit
 * listener that cancels it; Reset drops both, so the next call makes a live pair.
 */
#include "foundation/tasks/application_quit_cancellation_token.hpp"

#include "engine/runtime/application_events.hpp"

#include <optional>

namespace foundation {
namespace {
struct QuitState {
    std::optional<engine::CancellationSource> source;
    engine::ListenerId listener = 0;
};
QuitState& State() {
    engine::ApplicationEvents::Quitting();  // outlives this state, which unsubscribes from it
    static QuitState state;
    return state;
}
}  // namespace

engine::CancellationToken ApplicationQuitCancellationToken::Token() {
    auto& state = State();
    if (!state.source) {
        state.source.emplace();
        state.listener = engine::ApplicationEvents::Quitting().Add([] {
            auto& quit = State();
            // The exchange leaves 0, so a later Reset does not remove this id again. The source
            // stays, so tokens taken after quitting are already cancelled.
            engine::ApplicationEvents::Quitting().Remove(std::exchange(quit.listener, 0));
            quit.source->Cancel();
        });
    }
    return state.source->Token();
}

void ApplicationQuitCancellationToken::Reset() {
    auto& state = State();
    if (state.listener) engine::ApplicationEvents::Quitting().Remove(std::exchange(state.listener, 0));
    state.source.reset();
}

}  // namespace foundation
