#pragma once
// The barn's half of a farm level: chickens lay eggs of the level's colours down their chutes, and
// the child moves Tibo, who holds a bucket of one colour, under the chutes (a swipe steps him one
// place, a touch sends him to the place nearest to it) to catch the eggs of the bucket's colour.
// Seven caught end the part; a wrong egg caught and a right egg broken on the floor are mistakes.

#include "engine/data/enum_key.hpp"
#include "engine/data/ordered_map.hpp"
#include "engine/scene/component.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/cards/touch_swipe_detector.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/farm_adventures/barn_eggs.hpp"
#include "games/farm_adventures/barn_laying.hpp"
#include "games/framework/game/game_part_host.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace games::farm_adventures {

struct ChickenInfo {
    // "animation" lays, once; "idle" loops.
    engine::Handle<engine::SkeletonAnimation> ChickenSpine;
    engine::Handle<engine::SceneObject> EggSpawnTransform;
    engine::Handle<engine::SceneObject> EndChuteTransform;
    // Under the chute's end: the hint points at it.
    engine::Handle<engine::SceneObject> HayStackUnderChute;
    // Outlives the levels.
    ChickenLaying Laying;
    static void Fields(engine::FieldTable<ChickenInfo>& t);
};

// One of Tibo's standing places: the point under the chutes that names it, and where he stops
// arriving from the left (walking rightwards) and from the right.
struct TiboHatchPositions {
    engine::Handle<engine::SceneObject> HatchPosition;
    engine::Handle<engine::SceneObject> LeftPosition;
    engine::Handle<engine::SceneObject> RightPosition;
    static void Fields(engine::FieldTable<TiboHatchPositions>& t);
};

class TiboController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<TiboController>& t);

    static constexpr const char* TiboRunAnimation = "tibo_walk_garbage_bag";
    static constexpr const char* TiboIdleAnimation = "tibo_idle_garbage_bag";

    // One place in the swipe's direction, kept within the places.
    void SetNewPosition(cards::Direction direction);
    // To the place whose hatch point is nearest to the point, facing the way he walks; nothing
    // when the point lies straight above or below him.
    void SetNewPosition(glm::vec2 point);
    // Back where he stood at the start, at the last place. A running walk goes on.
    void ResetValues();
    glm::vec2 HatchStandingPosition() const noexcept { return _hatchStandingPosition; }
    int CurrentPlace() const noexcept { return _currentTiboPositionIndex; }

    float _movementSpeed = 4;
    engine::Handle<engine::SkeletonAnimation> _skeletonAnimation;
    std::vector<TiboHatchPositions> _tiboPositionsToMove;

protected:
    void OnStarted() override;

private:
    glm::vec2 _startPosition{0};
    glm::vec2 _startScale{1};
    glm::vec2 _hatchStandingPosition{0};
    engine::Ref<engine::Sequence> _movementSequence;
    int _currentTiboPositionIndex = 3;
};

// The rooster on the barn's beam, a fun item the child taps (its skeleton's effect plays his
// animations): each animation event named in the table sounds its effect.
class CockFunItem final : public engine::Component {
public:
    static void Fields(engine::FieldTable<CockFunItem>& t);
    void Initialize(engine::Handle<GamePartHost> host);

    engine::Handle<engine::SkeletonAnimation> _skeletonAnimation;
    engine::OrderedMap<std::string, engine::EnumKey> _soundsForSpineEvents;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnSpineEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);

    engine::Handle<GamePartHost> _host;
    std::optional<engine::ListenerId> _listener;
};

class BarnGamePart final : public engine::Component {
public:
    static void Fields(engine::FieldTable<BarnGamePart>& t);

    static constexpr int CollectEggsToCompleteGame = 7;
    static constexpr float FirstHintIdleSeconds = 7;
    static constexpr float PassPause = 0.1f;

    // Once per game.
    void Initialize(engine::Handle<GamePartHost> host);
    // At each level start, with the part's object active.
    void StartLevel(std::vector<const FarmColorHolder*> levelColors, const FarmColorHolder* rightColor,
                    const FarmDifficultyData& difficulty);
    // Ends after the seventh right egg and the part's closing sounds.
    engine::Task<> GameRoutineAsync();
    // After the part, with the object inactive: every egg back in the pool, Tibo at his start.
    void ResetValues();
    // The menu button: laying stops and every egg vanishes at once.
    void HideEggsOnExit();

    // The hint: the hand pulses over the haystack under the chute of the latest right egg.
    engine::Task<> ShowHelpAsync();
    engine::Task<> HideHelpAsync();

    int EggsCollected() const noexcept { return _eggsCollected; }
    EggsFactory& Eggs() { return *_eggsFactory; }
    const FarmColorHolder* RightColor() const noexcept { return _rightColor; }
    bool IsLaying() const noexcept { return _laying; }
    // The haystack the hint points at: under the chute of the latest right egg.
    engine::SceneObject* HintTarget() const { return _currentHayStackWithRightEgg.TryGet(); }

    // Authored.
    engine::Handle<cards::TouchSwipeDetector> _swipeDetector;
    std::vector<ChickenInfo> _chickensInfo;
    engine::Handle<engine::Slider> _progressBar;
    engine::Handle<TiboController> _tiboController;
    engine::Handle<Bucket> _bucket;
    engine::Handle<engine::SceneObject> _eggTemplate;
    engine::Handle<engine::SceneObject> _eggsParent;
    std::vector<engine::Handle<engine::SceneObject>> _confettis;
    engine::Handle<effects::HintHand> _helperHand;
    // The scene's: authored, or handed over by the scene's builder where it is the game template's.
    engine::Handle<core::audio::AudioController> _audioController;
    std::vector<engine::Handle<CockFunItem>> _cockFunItems;

protected:
    void OnDestroyed() override;

private:
    GamePartHost& Host() const;
    engine::Task<> SpawnEggsAsync(int run);
    void StopLaying();
    void LayEgg(ChickenInfo& chicken, const FarmColorHolder* color, bool isRight);
    void OnEggCollected();
    void OnMistake();
    void OnSwipe(cards::Direction direction);
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    engine::Task<> MoveBarAsync(glm::vec2 to);

    engine::Handle<GamePartHost> _host;
    std::unique_ptr<EggsFactory> _eggsFactory;
    foundation::RandomList<FarmAdventuresAudioEnum> _chickenSounds{
        {FarmAdventuresAudioEnum::Chicken_1, FarmAdventuresAudioEnum::Chicken_2, FarmAdventuresAudioEnum::Chicken_3}};
    std::optional<foundation::RandomList<const FarmColorHolder*>> _colorHolders;
    const FarmColorHolder* _rightColor = nullptr;
    FarmDifficultyData _difficultyData;
    // A laying routine runs while its run is the current one.
    int _layingRun = 0;
    bool _laying = false;
    glm::vec2 _startProgressBarPosition{0};
    engine::Handle<engine::SceneObject> _currentHayStackWithRightEgg;
    bool _isTutorialShown = true;
    int _eggsCollected = 0;
    std::vector<engine::ListenerId> _inputListeners;
};

}  // namespace games::farm_adventures
