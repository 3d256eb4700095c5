#pragma once
// The parents' settings tab: four switches (sounds, music, vibration, notifications) applied at
// once, and a button to the choice of language. Sounds and music are the two stored volumes (on
// exactly when not 0), vibration the vibration switch, and notifications mirror the system's
// permission, which the parent grants in the system's settings.

#include "core/vibration/vibration_mediator.hpp"
#include "integrations/notifications/notification_system.hpp"
#include "screens/parent_zone/parent_zone_tabs.hpp"
#include "services/audio/audio_volume.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/bound_view_factory.hpp"
#include "ui/core/screen_controller.hpp"
#include "ui/core/view_factory.hpp"

namespace engine {
class Button;
class ScrollRect;
}  // namespace engine

namespace screens::parent_zone {

// What the view draws, made anew at each opening; every update raises its own event.
class SettingsModel final : public engine::Object {
public:
    explicit SettingsModel(services::localization::Language language) : _language(language) {}

    bool SoundEnabled() const noexcept { return _sound; }
    bool MusicEnabled() const noexcept { return _music; }
    bool VibrationEnabled() const noexcept { return _vibration; }
    bool NotificationEnabled() const noexcept { return _notification; }
    services::localization::Language Language() const noexcept { return _language; }

    void UpdateSounds(bool value);
    void UpdateMusic(bool value);
    void UpdateVibration(bool value);
    void UpdateNotification(bool value);

    engine::Event<> OnSoundsChanged;
    engine::Event<> OnMusicChanged;
    engine::Event<> OnVibrationChanged;
    engine::Event<> OnNotificationChanged;

private:
    services::localization::Language _language;
    bool _sound = false, _music = false, _vibration = false, _notification = false;
};

class SettingsScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<SettingsScreenView>& t);
    engine::Handle<engine::ScrollRect> _scrollRect;
    engine::Handle<engine::SceneObject> _notificationView;
    engine::Handle<ui::tools::StateButton> _notifications, _sounds, _music, _vibration, _closeButton;
    engine::Handle<engine::Button> _languageButton;

    engine::Event<> OnSoundClicked, OnMusicClicked, OnNotificationClicked, OnVibrationStatusChanged,
        OnLocalizationClicked, OnCloseClicked;

    // Drops the previous model's subscriptions and draws this one from its events on.
    void SetModel(engine::Ref<SettingsModel> model);
    // Scrolled to the top, its buttons raising the view's events.
    void Show() override;
    // Its buttons and model disconnected.
    void Hide() override;

private:
    void DropModel();
    void DrawSwitch(engine::Handle<ui::tools::StateButton>& button, bool on);
    engine::Ref<SettingsModel> _settingsModel;
    std::vector<std::pair<engine::Event<>*, engine::ListenerId>> _buttonListeners;
};

class SettingsScreenController final : public ui::core::ScreenController<SettingsScreenView> {
public:
    static constexpr TabType Tab = TabType::Settings;
    static constexpr std::string_view FromKey = "from";
    static constexpr std::string_view StateKey = "state";

    SettingsScreenController(std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
                             std::shared_ptr<core::vibration::IVibration> vibration,
                             std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem,
                             std::shared_ptr<services::audio::AudioVolume> audioVolume,
                             engine::Ref<ParentZoneTabController> parentZoneTabController);

    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::Settings; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;

protected:
    SettingsScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void NotificationPermissionChanged(integrations::PermissionStatus status);
    void SoundClicked();
    void MusicClicked();
    void VibrationClicked();
    void NotificationClicked();
    void LocalizationClicked();
    void CloseClicked();

    std::shared_ptr<ui::core::IScreenViewFactory> _screenViewFactory;
    std::shared_ptr<core::vibration::IVibration> _vibration;
    std::shared_ptr<services::localization::ILocalizationSystem> _localizationSystem;
    std::shared_ptr<services::audio::AudioVolume> _audioVolume;
    engine::Ref<ParentZoneTabController> _parentZoneTabController;
    engine::Ref<SettingsModel> _model;
    engine::ListenerId _permissionListener = 0;
};

}  // namespace screens::parent_zone
