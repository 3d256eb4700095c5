/*
 * Passes finger and tap calls on to the click listener found on another object, and drops them
 * when there is none.
 */
#include "engine/scene/scene_object.hpp"
#include "games/elements/fun/touch_listeners.hpp"

namespace games::fun {

void ClickProvider::Fields(engine::FieldTable<ClickProvider>& t) {
    t.Add("listeningObject", &ClickProvider::_listeningObject).Required();
}

void ClickProvider::SetListeningObject(engine::SceneObject& object) {
    _listeningObject = &object;
    // The listener is held through a handle to its component and cast back for each call, so one
    // that has gone yields null instead of a dangling pointer.
    _clickListener = dynamic_cast<engine::Component*>(object.GetComponent<IClickListener>());
}

void ClickProvider::OnCreated() {
    if (auto* object = _listeningObject.TryGet()) SetListeningObject(*object);
}

IClickListener* ClickProvider::Listener() const { return dynamic_cast<IClickListener*>(_clickListener.TryGet()); }

void ClickProvider::OnFingerDownHandler() {
    if (auto* listener = Listener()) listener->OnFingerDownHandler();
}

void ClickProvider::OnFingerUpHandler() {
    if (auto* listener = Listener()) listener->OnFingerUpHandler();
}

void ClickProvider::OnSingleTapHandler() {
    if (auto* listener = Listener()) listener->OnSingleTapHandler();
}

}  // namespace games::fun
