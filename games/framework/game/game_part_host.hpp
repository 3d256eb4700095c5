#pragma once
// GamePartHost: what a game's parts reach of the game that drives them. A part is any component or
// helper object a game hands its work to (a board, a machine, a round of the level, the actions of
// its hints); it holds an engine::Handle<GamePartHost>, never its game's class, so that parts are
// written and tested apart from the game. The Game base implements it for every game.
//
// Nothing here is optional: where the game's scene lacks what is asked for (its audio controller,
// vibration, gameplay input, camera, tutorial overlay, texts), the call throws std::logic_error
// naming it. A sound key of `None` plays nothing.

#include "engine/core/object.hpp"
#include "engine/data/enum_key.hpp"
#include "games/framework/data/game_enums.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "services/audio/audio_stream.hpp"
#include "services/localization/language.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class SceneCamera;
class TaskScope;
}  // namespace engine

namespace services::audio {
class IAudioController;
}

namespace games {

class GameHints;
class IGamePlayInput;
class TutorialFader;

class GamePartHost : public virtual engine::Object {
public:
    // --- Sound. Each returns an empty stream where the key names no sound.
    // A sound of the effects group.
    virtual engine::Ref<services::audio::IAudioStream> PlayEffect(engine::EnumKey key) = 0;
    // A sound of the effects group, looping until stopped.
    virtual engine::Ref<services::audio::IAudioStream> PlayLoopingEffect(engine::EnumKey key) = 0;
    // A looping sound of the music group that starts silent, for the game to fade in.
    virtual engine::Ref<services::audio::IAudioStream> PlayAmbience(engine::EnumKey key) = 0;
    // A voice line in the voice language.
    virtual engine::Ref<services::audio::IAudioStream> PlayVoice(engine::EnumKey key) = 0;
    // The scene's audio controller, which parts borrow and never keep past the game.
    virtual std::shared_ptr<services::audio::IAudioController> SceneAudio() const = 0;
    // Keeps a sound for the running level alone: it is cut when the level ends (completed or
    // interrupted) or the game goes, wherever it was played from. Returns the stream.
    virtual engine::Ref<services::audio::IAudioStream> HoldForLevel(
        engine::Ref<services::audio::IAudioStream> stream) = 0;

    // --- Touch and feel.
    // The interaction pulse, and the pattern of a mistake.
    virtual void Vibrate() = 0;
    virtual void VibrateError() = 0;
    // A pattern: `times` pulses of `seconds` with `pauseSeconds` between, intensity and sharpness
    // 0..1 (IVibration::Vibrate).
    virtual void VibratePattern(int32_t times, float seconds, float pauseSeconds, float intensity, float sharpness) = 0;
    virtual IGamePlayInput& Input() const = 0;
    // The same input, for objects that share its ownership (a touch controller).
    virtual std::shared_ptr<IGamePlayInput> SharedInput() const = 0;

    // --- Language and level.
    // The language of the game's letters, words and numbers.
    virtual services::localization::Language GameLanguage() const noexcept = 0;
    // The language voices and texts are in.
    virtual services::localization::Language VoiceLanguage() const = 0;
    // The written text of a key in the voice language (the key itself without one).
    virtual std::string Text(const std::string& key) const = 0;
    // The level's difficulty; None without a difficulty provider.
    virtual DifficultyType CurrentDifficulty() const = 0;
    // True while no level of this game has started yet (or been won, for a game that keeps its
    // first launch until then), kept across runs.
    virtual bool IsFirstLaunch() const = 0;

    // --- Difficulty. What the child did, for the game's difficulty to rate: a game of a points
    // difficulty reports in every level, or the level's completion throws naming the game.
    virtual void ReportRatePoint(RateType type) = 0;
    // A mistake: counted for a difficulty that weighs the level by its mistakes, and rated as
    // RateType::DoMistake.
    virtual void ReportMistake() = 0;

    // --- The win. Told as the won level's celebration begins (its confetti, its praise, Tibo's
    // cheer), where a picture of the win is taken.
    virtual void CelebrateWin() = 0;

    // --- Scene.
    virtual GameHints& Hints() const = 0;
    virtual TutorialFader& Fader() const = 0;
    virtual engine::SceneCamera& Camera() const = 0;
    // The game's task scope, which a part's own helper objects join so that they end with it.
    virtual engine::TaskScope& Tasks() = 0;

protected:
    ~GamePartHost() override = default;
};

}  // namespace games
