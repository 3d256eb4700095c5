/*
 * Sets the owner's active state from the build, the development mode or the platform when a
 * component is created; the mode-bound one also follows later changes.
 */
#include "ui/development/development_objects.hpp"

#include "core/development/development.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/platform/platform_values.hpp"

namespace ui::development {

using ::core::development::Development;

void DevelopmentOnly::OnCreated() {
    if (!Development::IsDevelopmentBuild) Owner().SetActive(false);
}

void DevelopmentStateChanger::OnCreated() {
    SwitchState(Development::Enabled());
    // The line above covers the state at creation, this listener what comes after. It holds this,
    // so OnDestroyed removes it by the kept id.
    _listener = Development::OnEnableChanged().Add([this](bool on) { SwitchState(on); });
}

void DevelopmentStateChanger::OnDestroyed() {
    if (_listener) Development::OnEnableChanged().Remove(*_listener);
    _listener.reset();
}

void DevelopmentStateChanger::SwitchState(bool state) {
    if (HasOwner()) Owner().SetActive(state);
}

void PlatformDependentObject::Apply() {
    auto current = foundation::PlatformMappingUtils::Current();
    // With platform left at None both tests fail, so the object goes off everywhere.
    bool here = (platform == Platform::Android && current == foundation::RuntimePlatform::Android) ||
                (platform == Platform::IOS && current == foundation::RuntimePlatform::IPhonePlayer);
    if (!here) Owner().SetActive(false);
}

void DevAction::Invoke(const std::function<void()>& action) {
    if (action) action();
}

void DevAction::Invoke(const std::function<void()>& action, const std::function<bool()>& condition) {
    // Without a condition nothing runs.
    if (condition && condition() && action) action();
}

}  // namespace ui::development
