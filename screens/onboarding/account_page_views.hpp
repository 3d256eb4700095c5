#pragma once
// Pages that only relay the parent's buttons to their controllers: a permission request (enable or
// not now), four feature toggles, and the sign-up page's close cross and maybe-later button.

#include "screens/onboarding/page_view_contracts.hpp"

#include <functional>
#include <optional>

namespace engine {
class TypeRegistry;
}
namespace ui::tools {
class StateButton;
}

namespace screens::onboarding {

class PermissionPageView final : public PageView, public IPermissionPageView {
public:
    static void Fields(engine::FieldTable<PermissionPageView>& t);
    // Either may be left out.
    engine::Handle<engine::Button> notNowButton;
    engine::Handle<engine::Button> enableButton;

protected:
    void SubscribeEvents() override;
    // Removes every listener of both buttons.
    void UnsubscribeEvents() override;
};

// One on/off feature; starts off, and the template shows it off.
struct PermissionToggle {
    static void Fields(engine::FieldTable<PermissionToggle>& t);
    engine::Handle<ui::tools::StateButton> stateButton;
    engine::Event<bool> Toggled;

    void SubscribeEvents(std::function<void(bool)> handler);
    void UnsubscribeEvents();

private:
    void OnPermissionToggled();
    bool _isPermissionToggled = false;
    std::optional<engine::ListenerId> _tapListener, _toggledListener;
};

class MultiFeaturesPermissionPageView final : public PageView, public IMultiFeaturesPermissionPageView {
public:
    static void Fields(engine::FieldTable<MultiFeaturesPermissionPageView>& t);
    PermissionToggle speechPracticeToggle;
    PermissionToggle skillsTestsToggle;
    PermissionToggle progressRemindersToggle;
    PermissionToggle adaptiveLearningsToggle;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
};

class SignUpPageView final : public PageView, public ISignUpPageView {
public:
    static void Fields(engine::FieldTable<SignUpPageView>& t);
    // Either may be left out.
    engine::Handle<engine::Button> crossButton;
    engine::Handle<engine::Button> maybeLaterButton;

protected:
    void OnStarted() override;
    // Removes every listener of both buttons.
    void OnDestroyed() override;
};

void RegisterAccountPageViewTypes(engine::TypeRegistry& registry);

}  // namespace screens::onboarding
