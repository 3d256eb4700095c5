#pragma once
// The menu's looping tune: it plays while the child is on game selection or the profiles manager,
// waits for landscape first, and can be stopped by a view that carries a suppressor. Scene objects
// that belong to some menu screens are switched on and off as the main context changes screens.

#include "engine/data/enum_table.hpp"
#include "engine/scene/component.hpp"
#include "services/audio/audio_stream.hpp"
#include "ui/core/ui_context.hpp"

namespace menu::entry {

PELLO_ENUM(MenuAudioEnum, int32_t, None = 0, Background_Music_0 = 2)

class MenuBackgroundMusicPlayer final : public engine::Object {
public:
    static constexpr float FadeInSeconds = 0.5f;
    static constexpr MenuAudioEnum BackgroundMusicKey = MenuAudioEnum::Background_Music_0;

    MenuBackgroundMusicPlayer(services::audio::IAudioController& audioController, ui::core::IUIContext& uiContext);
    ~MenuBackgroundMusicPlayer() override { Dispose(); }

    void Initialize();
    void Play();
    void Stop();
    void Dispose();

private:
    void OnScreenChanged(const ui::core::OptionalScreenKey& previous, const engine::EnumKey& shown);
    void OnOrientationChanged();
    void PlayNow();

    services::audio::IAudioController& _audioController;
    ui::core::IUIContext& _uiContext;
    engine::ListenerId _screenListener = 0;
    engine::ListenerId _orientationListener = 0;
    bool _waitingForOrientationChange = false;
};

// Stops the menu tune when its view starts.
class MenuBackgroundMusicSuppressor final : public engine::Component {
public:
    static void Fields(engine::FieldTable<MenuBackgroundMusicSuppressor>& t);
    void Construct(engine::Ref<MenuBackgroundMusicPlayer> player) { _player = std::move(player); }

protected:
    void OnStarted() override;

private:
    engine::Ref<MenuBackgroundMusicPlayer> _player;
};

// Holds the main context for the scene components that follow its screens.
class MenuContextReference final : public engine::Object {
public:
    explicit MenuContextReference(ui::core::IUIContext& context) : _context(&context) {}
    ui::core::IUIContext& Context() const { return *_context; }

private:
    ui::core::IUIContext* _context;
};

// Shows its objects exactly while one of its screens is shown in the main context.
class ScreenObjectEnabler final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ScreenObjectEnabler>& t);
    std::vector<ui::core::ScreenType> availableScreenTypes;
    std::vector<engine::Handle<engine::SceneObject>> objects;

    void Construct(engine::Ref<MenuContextReference> context) { _context = std::move(context); }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnScreenChanged(const ui::core::OptionalScreenKey& previous, const engine::EnumKey& shown);
    engine::Ref<MenuContextReference> _context;
    engine::ListenerId _listener = 0;
};

}  // namespace menu::entry
