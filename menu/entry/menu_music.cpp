/*
 * Starts the menu tune when one of two screens is shown, holding it back while the device is in
 * portrait, and lets scene components react to the same screen changes. The player listens to the
 * context from Initialize until Dispose, and takes a second listener on the orientation just for
 * the time it has to wait. The components get their player or context through Construct, which has
 * to come before their start.
 */
#include "menu/entry/menu_music.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/screen/screen_utils.hpp"

#include <algorithm>

namespace menu::entry {

using ui::core::ScreenType;

MenuBackgroundMusicPlayer::MenuBackgroundMusicPlayer(services::audio::IAudioController& audioController,
                                                     ui::core::IUIContext& uiContext)
    : _audioController(audioController), _uiContext(uiContext) {}

void MenuBackgroundMusicPlayer::Initialize() {
    // A repeated call adds no second listener, which would start the tune twice per screen change.
    if (!_screenListener)
        _screenListener = _uiContext.ScreenChanged().Add(this, &MenuBackgroundMusicPlayer::OnScreenChanged);
}

void MenuBackgroundMusicPlayer::OnScreenChanged(const ui::core::OptionalScreenKey&, const engine::EnumKey& shown) {
    if (shown == engine::EnumKey(ScreenType::GameSelection) || shown == engine::EnumKey(ScreenType::ProfilesManager))
        Play();
}

void MenuBackgroundMusicPlayer::Play() {
    if (foundation::ScreenUtils::Orientation() != foundation::ScreenOrientation::Portrait) {
        PlayNow();
        return;
    }
    // One waiting listener is enough: showing both music screens in portrait still leads to a
    // single start.
    if (_waitingForOrientationChange) return;
    _waitingForOrientationChange = true;
    _orientationListener = foundation::ScreenUtils::OnScreenOrientationChanged().Add(
        this, &MenuBackgroundMusicPlayer::OnOrientationChanged);
}

void MenuBackgroundMusicPlayer::OnOrientationChanged() {
    // A change that still ends in portrait keeps the listener and goes on waiting.
    if (foundation::ScreenUtils::Orientation() == foundation::ScreenOrientation::Portrait) return;
    // The wait is over, so the listener goes before the music starts; the id returns to 0, which
    // Dispose reads as nothing to remove.
    foundation::ScreenUtils::OnScreenOrientationChanged().Remove(_orientationListener);
    _orientationListener = 0;
    PlayNow();
    _waitingForOrientationChange = false;
}

void MenuBackgroundMusicPlayer::PlayNow() {
    engine::EnumKey key(BackgroundMusicKey);
    // The default is set before playing, so it stands even when no stream comes back.
    _audioController.SetDefaultBackgroundMusic(key);
    auto stream = _audioController.PlayBackgroundMusic(key);
    if (!stream) return;
    stream->SetVolume(1);
    stream->SetLoop(true);
    // The tween's functions capture this Ref, keeping the stream alive for as long as they exist.
    engine::Ref<services::audio::IAudioStream> faded = stream;
    engine::Tween::To([faded] { return faded->Volume(); }, [faded](float volume) { faded->SetVolume(volume); }, 1.0f,
                      FadeInSeconds);
}

void MenuBackgroundMusicPlayer::Stop() { _audioController.StopBackgroundMusic(); }

// Runs from the owner and again from the destructor; zeroed ids make the second run do nothing.
// The first run needs the UI context still alive, as it is held by reference.
void MenuBackgroundMusicPlayer::Dispose() {
    if (_screenListener) _uiContext.ScreenChanged().Remove(_screenListener);
    _screenListener = 0;
    if (_orientationListener) foundation::ScreenUtils::OnScreenOrientationChanged().Remove(_orientationListener);
    _orientationListener = 0;
    _waitingForOrientationChange = false;
}

void MenuBackgroundMusicSuppressor::Fields(engine::FieldTable<MenuBackgroundMusicSuppressor>&) {}

void MenuBackgroundMusicSuppressor::OnStarted() {
    if (!_player) {
        foundation::DevLog::LogError("MenuBackgroundMusicSuppressor: IMenuBackgroundMusicPlayer is not injected.");
        return;
    }
    _player->Stop();
}

void ScreenObjectEnabler::Fields(engine::FieldTable<ScreenObjectEnabler>& t) {
    t.Add("availableScreenTypes", &ScreenObjectEnabler::availableScreenTypes);
    t.Add("objects", &ScreenObjectEnabler::objects);
}

void ScreenObjectEnabler::OnStarted() {
    if (_context) _listener = _context->Context().ScreenChanged().Add(this, &ScreenObjectEnabler::OnScreenChanged);
}

void ScreenObjectEnabler::OnDestroyed() {
    if (_context && _listener) _context->Context().ScreenChanged().Remove(_listener);
    _listener = 0;
}

// Compares the shown key with the listed types; an empty list matches nothing, so its objects are
// switched off at the next change. Until a first change arrives, the objects keep the state the
// scene gave them.
void ScreenObjectEnabler::OnScreenChanged(const ui::core::OptionalScreenKey&, const engine::EnumKey& shown) {
    bool enable = std::any_of(availableScreenTypes.begin(), availableScreenTypes.end(),
                              [&](ScreenType type) { return engine::EnumKey(type) == shown; });
    // Objects already destroyed are passed over, and SetActive is called just where the state
    // differs.
    for (auto& handle : objects)
        if (auto* object = handle.TryGet(); object && object->ActiveSelf() != enable) object->SetActive(enable);
}

}  // namespace menu::entry
