#pragma once
// The talking buddy: every level is one pretend call with a character who talks, asks and listens
// to the child's answers through the game's speech controller, whatever they are. The child may
// play with the fun buttons meanwhile and can hang up; a call that runs to its end is a won level.

#include "games/framework/game/game_base.hpp"
#include "games/framework/speech/speech_recognition.hpp"
#include "games/talking_buddy/talking_game_part.hpp"

#include <memory>
#include <string>
#include <vector>

namespace games::talking_buddy {

class TalkingBuddyGame final : public Game {
public:
    static constexpr float MusicFadeSeconds = 1;
    static constexpr float SayedWordsDelay = 2;

    static void Fields(engine::FieldTable<TalkingBuddyGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> PrepareNextLevelAsync() override;
    // Under the cover before a level: the last call goes and the level's call is prepared.
    engine::Task<> PrepareNextCallAsync(std::string levelId);

    // For the player and tests.
    TalkingGamePart& Part() const { return _talkingGamePart.Get(); }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void MenuButtonClicked() override;
    AnalyticsParameters GetLevelCompletedEventData(double levelTime) const override;
    AnalyticsParameters GetBaseLevelAnalyticsData() const override;
    void OnDestroyed() override;

private:
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnGamePartFinished(bool isCanceled);
    void OnStoppedListening();
    engine::Task<> AddSayedWordsAsync();

    engine::Handle<SpeechRecognitionImitator> _speechRecognitionImitator;
    engine::Handle<TalkingGamePart> _talkingGamePart;
    std::shared_ptr<ISpeechRecognitionController> _speechRecognitionController;
    std::vector<std::string> _sayedWords;
    engine::ListenerId _stoppedListening = 0;
    engine::ListenerId _fingerDown = 0;
    engine::ListenerId _partFinished = 0;
};

}  // namespace games::talking_buddy
