/*
 * Maps life-cycle calls and the quitting event to bits of a mask and raises the action for chosen
 * ones: a mask of 5 fires on creation and on start.
 */
#include "foundation/tasks/on_event_action.hpp"

#include "engine/runtime/application_events.hpp"

namespace foundation {

void OnEventAction::Run(Events moment) {
    if (_event & static_cast<uint8_t>(moment)) _action.Raise();
}

void OnEventAction::OnCreated() {
    _quitListener = engine::ApplicationEvents::Quitting().Add(this, [this] { Run(Events::OnQuit); });
    Run(Events::OnCreated);
}

void OnEventAction::OnDestroyed() {
    // The listener captures this, so it must go before the component does.
    engine::ApplicationEvents::Quitting().Remove(std::exchange(_quitListener, 0));
    Run(Events::OnDestroyed);
    Component::OnDestroyed();
}

}  // namespace foundation
