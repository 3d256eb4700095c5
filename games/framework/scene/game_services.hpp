#pragma once
// What a game's scene gives its game: haptics, the menu button, gameplay input, the touch
// controller of the concrete game, the game language, background music, the cross-level
// transition, the connection state, the app's speech recognizer, the device's photo gallery, the
// child's rewards, and the app's fonts and texts for what a game writes on screen in code.

#include "core/gallery/gallery_provider.hpp"
#include "core/rewards/reward_interfaces.hpp"
#include "engine/core/event.hpp"
#include "engine/text/font_library.hpp"
#include "games/framework/data/game_enums.hpp"
#include "games/framework/hints/game_condition.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/framework/speech/speech_recognition.hpp"
#include "services/localization/localization_system.hpp"
#include "services/scenes/scene_system.hpp"
#include "services/web/connection_checker.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace games {

class IVibration {
public:
    virtual ~IVibration() = default;
    // One short pulse of the interaction pattern.
    virtual void VibrateInteraction() = 0;
    // The pattern of a mistake; devices without one give the interaction pulse.
    virtual void VibrateError() { VibrateInteraction(); }
    // A pattern: `times` pulses of `seconds` with `pauseSeconds` between, intensity and sharpness
    // 0..1; devices without patterns give the interaction pulse.
    virtual void Vibrate(int32_t times, float seconds, float pauseSeconds, float intensity, float sharpness) {
        (void)times, (void)seconds, (void)pauseSeconds, (void)intensity, (void)sharpness;
        VibrateInteraction();
    }
    virtual void Stop() = 0;
};

// The button that leaves the game; off and on are its two states.
class IMenuButton {
public:
    virtual ~IMenuButton() = default;
    virtual void SetState(bool on, float speed, bool forced) = 0;
    virtual engine::Event<>& Clicked() = 0;
};

// Turns the gameplay input's events into one game's reactions; switched on and off as a whole.
class ITouchController : public virtual engine::Object {
public:
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // Forgets the state of the touch in progress.
    virtual void Reset() = 0;
    // Lets go of the input for good; called when the game's scene goes.
    virtual void Dispose() = 0;
};

class IGameLanguageProvider {
public:
    virtual ~IGameLanguageProvider() = default;
    // Accepted once; a second call throws "Language already initialized".
    virtual void Initialize(Language language) = 0;
};

class IAudioStream {
public:
    virtual ~IAudioStream() = default;
    virtual bool IsValid() const = 0;
    virtual void SetVolume(float volume) = 0;
    // Lets the clip end, then releases it.
    virtual void Stop() = 0;
};

class IGameAudio {
public:
    virtual ~IGameAudio() = default;
    // Loops a music key on the music group at the given volume.
    virtual std::shared_ptr<IAudioStream> PlayMusic(const std::string& key, float volume) = 0;
    virtual void PlayEffect(const std::string& key) = 0;
};

// What every game is given with its scene. None is optional: the scene's build refuses one
// missing (BuiltGames::BuildScene names it), and a game reaching one it lacks throws naming it.
struct GameServices {
    std::shared_ptr<IVibration> Vibration;
    std::shared_ptr<IGameAudio> Audio;
    std::shared_ptr<IGamePlayInput> GamePlayInput;
    std::shared_ptr<IGameLanguageProvider> LanguageProvider;
    std::shared_ptr<IMenuButton> MenuButton;
    std::shared_ptr<IConditionChecker> ConditionChecker;
    // Shows the cross-level transition between levels.
    engine::Ref<services::scenes::ITransitionSystem> TransitionSystem;
    // For games that need the internet.
    engine::Ref<services::web::IConnectionChecker> ConnectionChecker;
    // The app's recognizer, for games that listen to the child; a game's speech controller tells
    // whether it may listen now.
    std::shared_ptr<ISpeechRecognitionService> SpeechRecognition;
    // The device's photo gallery, for games that save the child's pictures there.
    std::shared_ptr<core::gallery::IGalleryProvider> Gallery;
    // The stickers the child earned in the games, and the ids the reward settings can hand out.
    std::shared_ptr<core::rewards::IRewardSystem> RewardSystem;
    std::shared_ptr<core::rewards::IAvailableRewardIdsProvider> AvailableRewardIds;
    // The app's fonts and its localized texts, for views a game builds in code (a passing note).
    engine::Ref<engine::FontLibrary> Fonts;
    std::shared_ptr<services::localization::ILocalizationSystem> Localization;
};

// The names of the services `services` lacks, in the order of the fields.
std::vector<std::string_view> MissingServices(const GameServices& services);

}  // namespace games
