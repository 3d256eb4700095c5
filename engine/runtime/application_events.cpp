/*
 * Keeps the application's events in one function-local static, built on the first call to any
 * accessor, so a listener can be added even while other static objects are being initialised.
 */
#include "engine/runtime/application_events.hpp"

namespace engine {
namespace {
struct Events {
    Event<bool> pause;
    Event<bool> focus;
    Event<> quitting;
};
Events& All() {
    static Events events;
    return events;
}
}  // namespace

Event<bool>& ApplicationEvents::PauseChanged() { return All().pause; }
Event<bool>& ApplicationEvents::FocusChanged() { return All().focus; }
Event<>& ApplicationEvents::Quitting() { return All().quitting; }

void ApplicationEvents::Reset() {
    All().pause.Clear();
    All().focus.Clear();
    All().quitting.Clear();
}

}  // namespace engine
