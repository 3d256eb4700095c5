/*
 * Runs the settings tab as a loop: the controller copies the stored volumes, vibration and
 * permission into a fresh SettingsModel, the model's events make the view draw its switches, and a
 * tap travels from button to view event to controller. For sounds, music and vibration the
 * controller then changes the model and the service behind it; the notification switch waits for
 * the system's answer instead. The view has to listen to the model before the values are written,
 * because SetModel draws nothing by itself. Show connects the buttons, and Hide disconnects them
 * and lets go of the model.
 */
#include "screens/parent_zone/settings_screen.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/development/development_unlock_views.hpp"

#include <stdexcept>

namespace screens::parent_zone {

using ui::core::ScreenType;

// Stores first and raises second, because the listener reads the value back from the model. It
// raises even for an unchanged value: a new model starts with its flags false, and a switch that
// is off still has to be drawn at opening.
void SettingsModel::UpdateSounds(bool value) {
    _sound = value;
    OnSoundsChanged.Raise();
}

void SettingsModel::UpdateMusic(bool value) {
    _music = value;
    OnMusicChanged.Raise();
}

void SettingsModel::UpdateVibration(bool value) {
    _vibration = value;
    OnVibrationChanged.Raise();
}

void SettingsModel::UpdateNotification(bool value) {
    _notification = value;
    OnNotificationChanged.Raise();
}

// The two fields not marked Required, the scroll area and the notice, are reached through TryGet
// and may be absent. Show calls Get on the six buttons without a check.
void SettingsScreenView::Fields(engine::FieldTable<SettingsScreenView>& t) {
    t.Add("scrollRect", &SettingsScreenView::_scrollRect);
    t.Add("notificationView", &SettingsScreenView::_notificationView);
    t.Add("notifications", &SettingsScreenView::_notifications).Required();
    t.Add("sounds", &SettingsScreenView::_sounds).Required();
    t.Add("music", &SettingsScreenView::_music).Required();
    t.Add("vibration", &SettingsScreenView::_vibration).Required();
    t.Add("closeButton", &SettingsScreenView::_closeButton).Required();
    t.Add("languageButton", &SettingsScreenView::_languageButton).Required();
}

void SettingsScreenView::DrawSwitch(engine::Handle<ui::tools::StateButton>& button, bool on) {
    // A switch stays pressable in both states.
    if (auto* found = button.TryGet()) found->SetStateAndInteraction(on, 0, true), found->SetInteractable(true);
}

void SettingsScreenView::SetModel(engine::Ref<SettingsModel> model) {
    // Must come before the new model is stored: the listeners read _settingsModel when they run,
    // so one left on the old model would draw the new model's values. Passing null therefore just
    // disconnects the view.
    DropModel();
    _settingsModel = std::move(model);
    if (!_settingsModel) return;
    auto& m = *_settingsModel;
    m.OnSoundsChanged.Add(this, [this] { DrawSwitch(_sounds, _settingsModel->SoundEnabled()); });
    m.OnMusicChanged.Add(this, [this] { DrawSwitch(_music, _settingsModel->MusicEnabled()); });
    m.OnVibrationChanged.Add(this, [this] { DrawSwitch(_vibration, _settingsModel->VibrationEnabled()); });
    m.OnNotificationChanged.Add(this, [this] {
        bool on = _settingsModel->NotificationEnabled();
        DrawSwitch(_notifications, on);
        // The notice is the switch reversed: without permission on is false and the notice is
        // shown.
        if (auto* notice = _notificationView.TryGet()) notice->SetActive(!on);
    });
}

void SettingsScreenView::DropModel() {
    if (!_settingsModel) return;
    // Matches the owner given to Add in SetModel. The events live inside the model, so they are
    // cleared before the reference to it is given up.
    for (auto* event : {&_settingsModel->OnSoundsChanged, &_settingsModel->OnMusicChanged,
                        &_settingsModel->OnVibrationChanged, &_settingsModel->OnNotificationChanged})
        event->RemoveAll(this);
    _settingsModel = nullptr;
}

void SettingsScreenView::Show() {
    BaseScreenView::Show();
    if (auto* scroll = _scrollRect.TryGet()) {
        // The list laid out first: its height decides where the top is.
        if (auto* content = scroll->content.TryGet()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
        // Vertical 1 is the top; the horizontal position stays as it was.
        scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, 1});
    }
    // A second Show without a Hide between would otherwise connect each button twice, and one tap
    // would flip a switch on and straight off again.
    for (auto& [event, id] : _buttonListeners) event->Remove(id);
    _buttonListeners.clear();
    // Passes a button's click on as the view's own event and keeps the listener's id beside its
    // source, so that Show and Hide can remove exactly these listeners.
    auto connect = [this](engine::Event<>& source, engine::Event<>& raised) {
        _buttonListeners.emplace_back(&source, source.Add(this, [&raised] { raised.Raise(); }));
    };
    connect(_languageButton.Get().Clicked, OnLocalizationClicked);
    connect(_sounds.Get().OnClicked, OnSoundClicked);
    connect(_music.Get().OnClicked, OnMusicClicked);
    // Despite its name this event reports a tap on the switch, not a new vibration state; the
    // controller does the changing.
    connect(_vibration.Get().OnClicked, OnVibrationStatusChanged);
    connect(_notifications.Get().OnClicked, OnNotificationClicked);
    connect(_closeButton.Get().OnClicked, OnCloseClicked);
}

void SettingsScreenView::Hide() {
    BaseScreenView::Hide();
    for (auto& [event, id] : _buttonListeners) event->Remove(id);
    _buttonListeners.clear();
    DropModel();
}

SettingsScreenController::SettingsScreenController(
    std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
    std::shared_ptr<core::vibration::IVibration> vibration,
    std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem,
    std::shared_ptr<services::audio::AudioVolume> audioVolume,
    engine::Ref<ParentZoneTabController> parentZoneTabController)
    : _screenViewFactory(std::move(screenViewFactory)),
      _vibration(std::move(vibration)),
      _localizationSystem(std::move(localizationSystem)),
      _audioVolume(std::move(audioVolume)),
      _parentZoneTabController(std::move(parentZoneTabController)) {
    // The checks read the members because the parameters have already been moved from.
    if (!_screenViewFactory) throw std::invalid_argument("screenViewFactory");
    if (!_vibration) throw std::invalid_argument("vibration");
    if (!_localizationSystem) throw std::invalid_argument("localizationSystem");
    if (!_audioVolume) throw std::invalid_argument("audioVolume");
    if (!_parentZoneTabController) throw std::invalid_argument("parentZoneTabController");
}

SettingsScreenView* SettingsScreenController::CreateView() {
    // A null view is returned as it is, and a view without an object named "Title" simply gets no
    // unlock area.
    auto* view = _screenViewFactory->Create<SettingsScreenView>(ScreenType::Settings);
    // The testers' way into development mode lies unseen over the screen's title.
    if (view)
        if (auto* title = view->Owner().Find("Title")) ui::development::DevelopmentUnlockViews::AttachTo(*title);
    return view;
}

void SettingsScreenController::Initialize(const ui::core::ScreenDataPtr& screenData) {
    // The view first, so that the bar, made after it, lies over it.
    View();
    _parentZoneTabController->Show(Tab, screenData);
    Subscribe();
    _model = engine::New<SettingsModel>(_localizationSystem->GetLanguage());
    // Connected before the four updates below, whose events do the first drawing.
    View()->SetModel(_model);
    // Any volume but 0 counts as on, so 0.4 is drawn as on. A tap then stores 0 and the next one
    // 1, since the switch writes no other values.
    _model->UpdateSounds(_audioVolume->SoundsVolume() != 0);
    _model->UpdateMusic(_audioVolume->MusicVolume() != 0);
    _model->UpdateVibration(_vibration->IsVibrationEnabled());
    _model->UpdateNotification(integrations::NotificationSystem::PermissionStatus() ==
                               integrations::PermissionStatus::Authorized);
    View()->Show();
    integrations::EventData data = integrations::EventData::object();
    // The key is present even without screen data; its value is then a JSON null.
    data[std::string(FromKey)] = screenData ? nlohmann::ordered_json(screenData->From()) : nlohmann::ordered_json();
    integrations::Statistic::Send("settings_screen", data);
}

void SettingsScreenController::Complete() {
    _parentZoneTabController->Hide();
    Unsubscribe();
    if (!IsNullView()) View()->Hide();
}

void SettingsScreenController::Subscribe() {
    // Makes Subscribe repeatable: listeners left from an earlier opening go first, so a tap is not
    // handled twice.
    Unsubscribe();
    _permissionListener = integrations::NotificationSystem::OnPermissionStatusChanged().Add(
        this, &SettingsScreenController::NotificationPermissionChanged);
    auto* view = View();
    view->OnLocalizationClicked.Add(this, &SettingsScreenController::LocalizationClicked);
    view->OnSoundClicked.Add(this, &SettingsScreenController::SoundClicked);
    view->OnMusicClicked.Add(this, &SettingsScreenController::MusicClicked);
    view->OnNotificationClicked.Add(this, &SettingsScreenController::NotificationClicked);
    view->OnVibrationStatusChanged.Add(this, &SettingsScreenController::VibrationClicked);
    view->OnCloseClicked.Add(this, &SettingsScreenController::CloseClicked);
}

void SettingsScreenController::Unsubscribe() {
    // The permission event belongs to the notification system and outlives the screen, so its
    // listener is removed by id even when there is no view. An id of 0 means not subscribed.
    if (_permissionListener) integrations::NotificationSystem::OnPermissionStatusChanged().Remove(_permissionListener);
    _permissionListener = 0;
    if (IsNullView()) return;
    auto* view = View();
    for (auto* event : {&view->OnLocalizationClicked, &view->OnSoundClicked, &view->OnMusicClicked,
                        &view->OnNotificationClicked, &view->OnVibrationStatusChanged, &view->OnCloseClicked})
        event->RemoveAll(this);
}

void SettingsScreenController::NotificationPermissionChanged(integrations::PermissionStatus status) {
    // Subscribe runs before the model is made, so on a first opening a change of permission can
    // find none.
    if (_model) _model->UpdateNotification(status == integrations::PermissionStatus::Authorized);
}

namespace {
void SendState(std::string_view event, bool state) {
    integrations::EventData data = integrations::EventData::object();
    data[std::string(SettingsScreenController::StateKey)] = state;
    integrations::Statistic::Send(std::string(event), data);
}
}  // namespace

void SettingsScreenController::SoundClicked() {
    bool on = !_model->SoundEnabled();
    _model->UpdateSounds(on);
    _audioVolume->SetSoundsVolume(on ? 1.0f : 0.0f);
    SendState("sound_settings_changed", on);
}

void SettingsScreenController::MusicClicked() {
    bool on = !_model->MusicEnabled();
    _model->UpdateMusic(on);
    _audioVolume->SetMusicVolume(on ? 1.0f : 0.0f);
    SendState("music_settings_changed", on);
}

void SettingsScreenController::VibrationClicked() {
    // The service and the model are each flipped from their own value. They agree because
    // Initialize copied one into the other.
    _vibration->SetIsVibrationEnabled(!_vibration->IsVibrationEnabled());
    bool on = !_model->VibrationEnabled();
    _model->UpdateVibration(on);
    SendState("vibration_settings_changed", on);
}

void SettingsScreenController::NotificationClicked() {
    // The tap changes nothing itself: the switch moves once NotificationPermissionChanged reports
    // the new status. With permission already granted the tap does nothing.
    if (!_model->NotificationEnabled()) integrations::NotificationSystem::OpenNotificationSettings();
}

void SettingsScreenController::LocalizationClicked() {
    RequestScreen(ScreenType::Localization, std::string("Settings"));
}

void SettingsScreenController::CloseClicked() {
    // The tab bar holds the close target, so the parent returns to the screen the zone was opened
    // from even after moving between tabs.
    RequestScreen(_parentZoneTabController->ScreenTypeWhenClose(), std::string("Settings"));
}

}  // namespace screens::parent_zone
