#pragma once
// The hungry frogs game: every level is a round of the beetles part (tap the beetle with the big
// frog's letter) and then, after a fade, a round of the small frogs part (drag each picture card to
// the frog of its first letter). Wrong cards count as mistakes for the difficulty.

#include "engine/particles/particle_system.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/hungry_frogs/beetles_part.hpp"
#include "games/hungry_frogs/small_frogs_part.hpp"

#include <memory>
#include <optional>

namespace games::hungry_frogs {

class HungryFrogsGame final : public Game {
public:
    static constexpr float SwampVolume = 0.5f;
    static constexpr float SwampFadeSeconds = 1;
    static constexpr float WinJingleDelay = 1;
    static constexpr float WinWaitSeconds = 3.5f;
    static constexpr float SwitchFadeSeconds = 0.6f;

    static void Fields(engine::FieldTable<HungryFrogsGame>& t);

    engine::Task<> StartGameAsync() override;
    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    // For players and tests.
    BeetlesGamePart& Beetles() const { return _beetlesGamePart.Get(); }
    SmallFrogsGamePart& SmallFrogs() const { return _smallFrogsGamePart.Get(); }
    bool IsCompleting() const noexcept { return _completing; }
    const std::shared_ptr<const LevelsDataStorage>& Levels() const noexcept { return _levelsDataStorage.Shared(); }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    void OnDestroyed() override;

private:
    engine::Task<> RunLevelLoopAsync(std::string levelId, bool isFirstLevelLaunch);
    void SwitchToSmallFrogs(const SpeechCardsData& level, bool isFirstLevelLaunch);
    void ShowBeetlesPart(bool beetles);
    void OnMistakeMade();

    engine::AssetRef<LevelsDataStorage> _levelsDataStorage;
    engine::Handle<effects::WinCelebration> _winCelebration;
    engine::Handle<engine::SceneObject> _smallFrogsEnvironment;
    engine::Handle<SmallFrogsGamePart> _smallFrogsGamePart;
    engine::Handle<BeetlesGamePart> _beetlesGamePart;
    engine::Handle<engine::SceneObject> _beetlesEnvironment;

    HeldSound _backgroundSwampAudio;
    engine::Ref<engine::Tween> _swampFade;
    bool _completing = false;
};

}  // namespace games::hungry_frogs
