#pragma once
// Sentence cards: each level is one sentence on a theme (an astronaut, a vet, a musician, the
// police). The sentence part reads it and bursts some of its words out as cards for the child to
// drag back; once the sentence is whole, the colouring part shows the theme's picture in black and
// white for the child to colour in. Then the level ends with praise, confetti and a win jingle.
// Every card placed right counts for the adaptive difficulty, every card dropped on a wrong slot
// against it.

#include "engine/data/asset_ref.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/speech_cards/draw_game_part.hpp"
#include "games/speech_cards/speech_cards_game_part.hpp"

#include <string>

namespace games::speech_cards {

class SpeechCardsGame final : public Game {
public:
    static constexpr float MusicFadeSeconds = 1;
    static constexpr float PraiseDelay = 1.5f;
    static constexpr float ConfettiDelay = 1;
    static constexpr float WinSeconds = 3.5f;

    static void Fields(engine::FieldTable<SpeechCardsGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;
    std::string LevelId() const override { return _currentLevelId; }

    // For players and tests.
    SpeechCardsGamePart& Sentence() const { return _speechCardsGamePart.Get(); }
    DrawGamePart& Colouring() const { return _drawGamePart.Get(); }
    engine::SceneObject& EndConfetti() const { return _endConfetti.Get(); }
    bool IsCompleting() const noexcept { return _completing; }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    AnalyticsParameters GetBaseLevelAnalyticsData() const override;
    void OnDestroyed() override;

private:
    engine::Task<> StartProcessAsync(LevelRef levelData);
    engine::Task<> RunLevelLoopAsync(bool firstLaunch);
    void OnCorrectAction();
    void OnMistakeAction();

    engine::Handle<SpeechCardsGamePart> _speechCardsGamePart;
    engine::Handle<DrawGamePart> _drawGamePart;
    engine::AssetRef<SentencesDataStorage> _sentencesDataStorage;
    engine::Handle<engine::SceneObject> _endConfetti;
    // Plays the end confetti as the app's celebration: already fallen into view, beneath the
    // sentence's words and the coloured picture.
    engine::Handle<effects::WinCelebration> _winCelebration;
    foundation::RandomList<SpeechCardsAudioEnum> _motivationVoiceOvers{
        {SpeechCardsAudioEnum::Wow_you_are_doing_a_greate_job, SpeechCardsAudioEnum::You_are_champ_great_job}};
    std::string _currentLevelId;
    bool _completing = false;
};

}  // namespace games::speech_cards
