/*
 * Writes one fixed key and value to the preference store when the chosen screen event is raised.
 * The installer binds the service with its key, value and trigger; Initialize and Dispose then
 * both go through Subscribe, which maps the trigger to one of the controller's four events.
 */
#include "flows/screens/screen_player_prefs_string_service.hpp"

#include "engine/core/log.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/storage/player_prefs.hpp"

namespace flows::screens {

void ScreenPlayerPrefsStringService::Construct(engine::Ref<IScreenController> screenController, std::string key,
                                               std::string value, ScreenEvent trigger) {
    _screenController = std::move(screenController);
    _key = std::move(key);
    _value = std::move(value);
    _trigger = trigger;
}

// Adding and removing share this switch, and _trigger is set only in Construct, so Dispose removes
// the listener from the same event that Initialize added it to.
void ScreenPlayerPrefsStringService::Subscribe(bool subscribe) {
    engine::Event<>* event = nullptr;
    switch (_trigger) {
        case ScreenEvent::Shown:
            event = &_screenController->Shown;
            break;
        case ScreenEvent::Closed:
            event = &_screenController->Closed;
            break;
        case ScreenEvent::Completed:
            event = &_screenController->Completed;
            break;
        case ScreenEvent::Revoked:
            event = &_screenController->Revoked;
            break;
        // None ends up here: it logs a warning, and returning early keeps the null event from
        // being dereferenced below.
        default:
            engine::Log::Warning("Unhandled ScreenEvent: {0}", engine::EnumName(_trigger));
            return;
    }
    if (subscribe)
        _listener = event->Add(this, [this] { OnTriggered(); });
    else
        event->Remove(_listener);
}

void ScreenPlayerPrefsStringService::OnTriggered() {
    engine::PreferenceStore& store = foundation::PlayerPrefs::Store();
    store.SetString(_key, _value);
    store.Save();
}

void ScreenPlayerPrefsStringServiceInstaller::InstallBindings() {
    if (_key.empty()) {
        foundation::DevLog::LogWarning("ScreenPlayerPrefsStringServiceInstaller",
                                       "Key is empty \u2014 skipping PlayerPrefs service.");
        return;
    }
    // The arguments follow the order of Construct's parameters after screenController, which the
    // container supplies itself.
    RootContainer().BindInterfacesTo<ScreenPlayerPrefsStringService>().AsSingle().NonLazy().WithArguments(_key, _value,
                                                                                                          _trigger);
}

}  // namespace flows::screens
