#pragma once
// The swarm of a colour fish level: the grid of swim points, the fish of the level's colour (which
// start in the castle) and as many of other colours, one fish held at a time, right and wrong drops
// at the castle, and the events the hints count.

#include "core/audio/audio_controller.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/color_fish/color_fish_units.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace games::color_fish {

class CastleBehaviour;
class ColorFishGamePlayManager;

struct SwarmPointsGrid {
    std::vector<std::shared_ptr<SwarmPoint>> Points;
    // A free point not outside the screen, at random; none when there is none.
    std::shared_ptr<SwarmPoint> GetEmptyPoint(bool markAsBusy);
    // A free point outside the screen, at random; none when there is none.
    std::shared_ptr<SwarmPoint> GetEmptyPointOutOfScreen(bool markAsBusy);
};

class SwarmManagerBehaviour final : public engine::Component {
public:
    static constexpr int FishInSea = 6;
    static constexpr float ReleaseTimeout = 1.0f;
    static constexpr float DistractorStartDelay = 2.0f;
    static constexpr float LeaveStep = 0.1f;

    static void Fields(engine::FieldTable<SwarmManagerBehaviour>& t);

    void Initialize(std::shared_ptr<MiniGameSettings> settings, std::vector<glm::vec3> castleParts,
                    engine::Handle<ColorFishGamePlayManager> gamePlayManager, glm::vec3 basePoint,
                    engine::Handle<core::audio::AudioController> audio, std::shared_ptr<games::IVibration> vibration);
    engine::Task<> PlayIntroStateAsync();
    void Execute(float frameSeconds);
    void Cleanup();

    void FishIsUnderFinger(engine::Handle<FishBehaviour> fish, bool isUnderFinger);
    void OnFishMovedToCastle(engine::Handle<FishBehaviour> fish);
    void OnIncorrectFishMovedToCastle(engine::Handle<FishBehaviour> fish);
    void CloseFishGestalt(engine::Handle<FishBehaviour> fish, glm::vec3 castlePosition);
    void OnFishMovedToWindow(glm::vec3 castlePosition);
    void OnFishOutOfScreen(engine::Handle<FishBehaviour> fish);
    void CorrectFishEarlyRelease() { _wrongFishInteracted.Raise(); }
    void InteractedWithFish() { _fishInteracted.Raise(); }
    std::shared_ptr<SwarmPoint> GetEmptySwarmPoint(bool markAsBusy, SwarmPointType pointType);
    // The first fish of the level's colour in the sea that may still be taken home: not home, not
    // flying there, enabled, and not waiting outside the screen; none when there is none.
    FishBehaviour* GetCorrectFish() const;
    void SetActiveInput(bool active);
    void SetSwarmEnabledStatus(bool enabled);
    void OnMiniGameFinish();

    glm::vec3 BasePoint() const noexcept { return _basePoint; }
    const std::vector<engine::Handle<FishBehaviour>>& SwarmUnits() const noexcept { return _swarmUnits; }
    const SwarmPointsGrid& Grid() const noexcept { return _swarmPointsGrid; }
    FishBehaviour* ActiveFish() const { return _activeFish.TryGet(); }
    // The fish put down last, while it waits out its second before swimming on: it stays where the
    // child left it, also when it had come to the end of its path.
    bool IsWaitingRelease(const FishBehaviour& fish) const {
        return _releaseTimeout && !_timeoutStopped && _previousActiveFish.TryGet() == &fish;
    }

    engine::Event<>& WrongFishInteracted() { return _wrongFishInteracted; }
    engine::Event<>& FishInteracted() { return _fishInteracted; }
    engine::Event<>& CorrectFishInCastle() { return _correctFishInCastle; }

private:
    void PreprocessGrid();
    void PreprocessSwarm(int count);
    void GenerateIncorrectUnits(int count);
    FishBehaviour& CreateEntity(const GameUnit& unit, GameUnitColor color, glm::vec3 position, bool outOfScreenPath,
                                std::shared_ptr<SwarmPoint> target, int index);
    void CheckUnHideNeed();
    void UnHideFishFromOutOfScreen(bool onlyIncorrect);
    void ResetDrag();
    engine::Task<> ReleaseTimeoutAsync();
    void StopTimeout();
    bool GameEnding() const;

    engine::Handle<CastleBehaviour> _castleBehaviour;
    foundation::RandomList<ColorFishAudioEnum> _correctSounds{
        {ColorFishAudioEnum::Whee, ColorFishAudioEnum::Woo_hoo, ColorFishAudioEnum::Yoo_hoo_2}};
    foundation::RandomList<ColorFishAudioEnum> _negativeSounds{
        {ColorFishAudioEnum::Aww, ColorFishAudioEnum::Yikes, ColorFishAudioEnum::Opps}};
    std::vector<engine::Handle<FishBehaviour>> _swarmUnits;
    std::shared_ptr<MiniGameSettings> _settings;
    SwarmPointsGrid _swarmPointsGrid;
    engine::Handle<ColorFishGamePlayManager> _gamePlayManager;
    std::vector<glm::vec3> _castleParts;
    std::shared_ptr<games::IVibration> _vibration;
    engine::Handle<core::audio::AudioController> _audioController;
    glm::vec3 _basePoint{0};
    engine::Handle<FishBehaviour> _activeFish;
    engine::Handle<FishBehaviour> _previousActiveFish;
    std::optional<engine::RoutineId> _releaseTimeout;
    bool _timeoutStopped = false;
    engine::Event<> _wrongFishInteracted;
    engine::Event<> _fishInteracted;
    engine::Event<> _correctFishInCastle;
};

}  // namespace games::color_fish
