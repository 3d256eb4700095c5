/*
 * Holds the parts of the sorting scene and the controller that runs them for SortingBinGame.
 * SortingGameField keeps the level's list of litter, the bins and the current piece, and offers
 * its work as separate steps: show the next piece, wait until it is sorted, process a release.
 * Four plain events report what happens, and SortingGameFieldController has a handler for each.
 * The controller in turn offers GarbageItemSorted, which the game counts for its progress bar. The
 * game calls Activate, awaits PlayAsync, and calls Dispose before it destroys the field.
 */
#pragma once
// The sorting scene of a sorting bins level: the collected litter comes out of the bag one piece
// at a time and the child drags each piece into the bin of its category.

#include "core/audio/audio_enums.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/sorting_bin/game_fields.hpp"
#include "games/sorting_bin/litter.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace games::sorting_bin {

// There are two ways in: PlayAnimation takes a name and a loop flag and returns the track entry,
// while the yes and no reactions pass a stored key to PlayOnce, so their callers need not know the
// skeleton's animation names.
class SortingTiboController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SortingTiboController>& t);
    void PlayIdleAnimation();
    void PlayYesAnimation() { PlayOnce(_headYesAnimationKey); }
    void PlayNoAnimation() { PlayOnce(_headNoAnimationKey); }
    engine::Ref<engine::TrackEntry> PlayAnimation(const std::string& name, bool loop);
    // Refers to the member itself, so the text can change when another animation plays; copy it to
    // compare across a change. Empty until a name has been stored.
    const std::string& CurrentAnimation() const noexcept { return _current; }

protected:
    void Update(const engine::FrameTime& time) override;

private:
    void PlayOnce(const std::string& name);

    engine::Handle<engine::SkeletonAnimation> _skeletonAnimationObject;
    std::string _idleAnimationKey = "Idle";
    std::string _headNoAnimationKey = "tibo_no";
    std::string _headYesAnimationKey = "tibo_yes";
    std::string _current;
    engine::Ref<engine::TrackEntry> _reaction;
};

// A bin that a pool can hand out again. InitializeItem does nothing, so a bin gets its row only
// through ApplyConfig; until a category is set it reads None, which is not one of the five
// sortable ones.
class GarbageBin final : public engine::Component, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<GarbageBin>& t);

    void ApplyConfig(const BinConfig& config);
    GarbageCategory Category() const noexcept { return _category; }
    // Read from the scene at each call, so it follows the point if that moves. The point must be
    // bound, as it is used without a test.
    glm::vec3 GarbageFlightPoint() const { return _garbageFlightPoint->GetTransform().Position(); }
    // Null when no piece is the target or the piece is gone, so test it before use.
    BaseGarbageItem* TargetItem() const { return _targetItem.TryGet(); }

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override {}
    void ResetPoolItem() override;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnEntered(engine::Collider& other);
    void OnLeft(engine::Collider& other);

    engine::Handle<engine::SceneObject> _garbagePlaceholder;
    engine::Handle<engine::SpriteRenderer> _binView;
    engine::Handle<engine::SpriteRenderer> _binCoverView;
    engine::Handle<engine::SpriteRenderer> _binTopItemView;
    engine::Handle<engine::SceneObject> _garbageFlightPoint;
    engine::Handle<engine::Collider> _trigger;
    engine::Handle<engine::SceneObject> _garbage;
    GarbageCategory _category = GarbageCategory::None;
    engine::Handle<BaseGarbageItem> _targetItem;
    engine::ListenerId _entered = 0;
    engine::ListenerId _left = 0;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

// Steps through _items with _itemIndex, which is both the next piece to show and the number
// already shown. With five pieces, an index of 5 gives ItemsShown 5 and HasItems false.
class SortingGameField final : public BaseGameField {
public:
    static constexpr float EndDragTimeOut = 1;
    static constexpr float AppearingYOffset = 3;
    static constexpr float AppearingStepDuration = 0.5f;
    static constexpr float FlightStepDuration = 0.6f;
    static constexpr float JumpPower = 3;
    static constexpr float JumpDuration = 1;
    // Squash and release add up to 0.4 + 0.2 = 0.6, the same as FlightStepDuration; a change to
    // one of the three ends that match.
    static constexpr float PackSquashSeconds = 0.4f;
    static constexpr float PackReleaseSeconds = 0.2f;

    static void Fields(engine::FieldTable<SortingGameField>& t);

    void InitializeParticleSystem();
    void InitializeFactories();
    // Taken by value: the field works on a list of its own, and the caller's stays as it was.
    void InitializeItems(std::vector<ItemConfig> items);
    // The callback comes by value because a suspended task may still need it after the caller's
    // expression has ended; a reference to a temporary would dangle by then.
    engine::Task<> ShowNextItemAsync(std::function<void()> startOfFlight);
    engine::Task<> WaitUntilItemSortAsync();
    // A handle and not a pointer: the piece may be destroyed while the task waits, and a handle
    // can still be tested afterwards.
    engine::Task<> ProcessItemReleaseAsync(engine::Handle<BaseGarbageItem> item);
    glm::vec3 GetBinPosition(GarbageCategory category) const;
    void Deactivate();

    BaseGarbageItem* CurrentItem() const { return _currentItem.TryGet(); }
    // The size is cast so that the comparison is between signed numbers. An empty list gives 0 <
    // 0, so there is nothing to show from the start.
    bool HasItems() const noexcept { return _itemIndex < static_cast<int>(_items.size()); }
    SortingTiboController& Tibo() const { return _tibo.Get(); }
    SortingBinAudioEnum WinAudio() const noexcept { return _winAudio; }
    engine::ParticleSystem* WinParticles() const { return _winParticles.TryGet(); }
    // The app's confetti over the field, Tibo cheering in front of it, that celebrates the level's win.
    effects::WinCelebration* Celebration() const { return _winCelebration.TryGet(); }
    const std::vector<engine::Handle<GarbageBin>>& Bins() const noexcept { return _bins; }
    bool IsItemReady() const noexcept { return _itemReady; }
    // Pieces brought out of the bag to be sorted since the field was filled.
    int ItemsShown() const noexcept { return _itemIndex; }
    // Where a piece lies to be taken, and where one let go anywhere but its bin flies back to.
    glm::vec3 RestingSpot(const BaseGarbageItem& item) const;

    // The events carry no arguments; a listener that needs the piece has to ask CurrentItem, which
    // may be null.
    engine::Event<>& SortCorrect() noexcept { return _sortCorrect; }
    engine::Event<>& SortIncorrect() noexcept { return _sortIncorrect; }
    engine::Event<>& GarbageInBin() noexcept { return _garbageInBin; }
    engine::Event<>& ItemDragStarted() noexcept { return _itemDragStarted; }

protected:
    void OnDestroyed() override;

private:
    engine::Task<> ThrowIntoBinAsync(engine::Handle<BaseGarbageItem> item, glm::vec3 landing);
    engine::Task<> FlyBackAsync();
    void OnDragStarted(BaseGarbageItem* item);
    void OnDragReleased();
    void StopListening();
    // Takes the Ref itself by reference, so one helper can serve the three tween members and empty
    // the one it is given.
    static void Kill(engine::Ref<engine::Tween>& tween);

    glm::vec2 _startItemScale{0.8f, 0.8f};
    engine::Handle<GarbageBin> _binTemplate;
    int _binCapacity = 0;
    engine::Handle<engine::SceneObject> _pack;
    engine::Handle<engine::SceneObject> _itemSpawnPosition;
    engine::Handle<Placeholder> _itemDestinationPlaceholder;
    std::vector<BinConfig> _binsConfigs;
    std::vector<PlaceholdersList> _placeholdersList;
    engine::Handle<engine::ParticleSystem> _winParticles;
    engine::Handle<effects::WinCelebration> _winCelebration;
    engine::Handle<SortingTiboController> _tibo;
    SortingBinAudioEnum _winAudio = SortingBinAudioEnum::None;
    std::vector<engine::Handle<GarbageBin>> _bins;
    std::vector<ItemConfig> _items;
    int _itemIndex = 0;
    bool _itemSorted = false;
    bool _itemReady = false;
    engine::Ref<engine::Tween> _packTween;
    engine::Ref<engine::Tween> _moveToBinTween;
    engine::Ref<engine::Tween> _appearingTween;
    engine::Task<> _dragTimeOutRoutine;
    // The field alone owns the factory, while _bins holds only handles: dropping a handle from
    // that list does not destroy the bin.
    std::unique_ptr<foundation::PoolFactory> _binFactory;
    engine::Handle<BaseGarbageItem> _currentItem;
    engine::ListenerId _startListener = 0;
    engine::ListenerId _releaseListener = 0;
    engine::Event<> _sortCorrect;
    engine::Event<> _sortIncorrect;
    engine::Event<> _garbageInBin;
    engine::Event<> _itemDragStarted;
};

// Sits behind BaseGameFieldController, so the game's ProcessGameFieldAsync and hint helpers serve
// this scene and the collecting one alike.
class SortingGameFieldController final : public BaseGameFieldController {
public:
    static constexpr HintTrigger IntroTrigger{"intro_tutorial_second_scene"};
    static constexpr HintTrigger AfterTutorialTrigger{"intro_after_tutorial_second_scene"};
    static constexpr float WinParticlesSeconds = 6;
    static constexpr float TutorialCarrySeconds = 2;
    static constexpr float ImitationSeconds = 2.5f;
    static constexpr float ErrorHelpDelay = 1.4f;
    static constexpr float PulseSeconds = 0.5f;

    // The field must exist here but is kept as a handle, since it belongs to the scene. The game
    // makes a new controller with each level's copies.
    SortingGameFieldController(engine::Ref<engine::TaskScope> scope, SortingGameField& field,
                               engine::Handle<GamePartHost> game, engine::Handle<effects::HintHand> finger,
                               engine::Ref<ITouchController> touch, bool firstLevelInSession);

    void Dispose() override;
    // The game passes the list already shuffled and cut to the level's number to sort, and its
    // first launch state as the tutorial flag.
    void Activate(const std::vector<ItemConfig>& items, bool tutorial) override;
    engine::Task<> PlayAsync() override;
    engine::Task<> HideHelperAsync() override;
    engine::Task<> ShowFingerImitationHelperAsync() override;
    engine::Task<> ShowItemPulsationHelpAsync() override;
    engine::Task<> ShowTutorialHelpAsync() override;
    engine::Task<> ShowTutorialAsync() override;
    engine::Task<> ShowErrorHelpAsync() override;
    // The game calls this when it prepares the next level, not when the sorting ends, so the field
    // stays through the level's completion.
    void Deactivate();

    SortingGameField& Field() const { return _gameField.Get(); }
    // Raise it once for each piece sorted, as the game adds one to its count every time. With five
    // pieces, a second raise for the first piece would put the bar at 2/5 instead of 1/5.
    engine::Event<>& GarbageItemSorted() noexcept { return _garbageItemSorted; }

private:
    void OnSortCorrect();
    void OnSortIncorrect();
    void OnGarbageInBin();
    void OnItemDragStarted();
    engine::Task<> ShowNextItemAsync();

    // Names differ in places: Metal maps to Iron and Paper to Paper_1. There is no entry for the
    // category None, and operator[] would quietly insert one whose sound is None.
    std::map<GarbageCategory, SortingBinAudioEnum> _categoriesAudioEnums{
        {GarbageCategory::Glass, SortingBinAudioEnum::Glass},
        {GarbageCategory::Metal, SortingBinAudioEnum::Iron},
        {GarbageCategory::Organic, SortingBinAudioEnum::Organic},
        {GarbageCategory::Paper, SortingBinAudioEnum::Paper_1},
        {GarbageCategory::Plastic, SortingBinAudioEnum::Plastic}};
    // The list deals its lines without repeating one until all were dealt, so the five differ
    // within a round.
    foundation::RandomList<core::audio::CommonTiboAudioEnum> _correctSortVoices{
        {core::audio::CommonTiboAudioEnum::Awesome, core::audio::CommonTiboAudioEnum::Excellent,
         core::audio::CommonTiboAudioEnum::Aha, core::audio::CommonTiboAudioEnum::Thats_Good,
         core::audio::CommonTiboAudioEnum::Yay_2}};
    foundation::RandomList<core::audio::CommonTiboAudioEnum> _incorrectSortVoices{
        {core::audio::CommonTiboAudioEnum::Nope, core::audio::CommonTiboAudioEnum::Lets_Try_Again,
         core::audio::CommonTiboAudioEnum::Lets_Try_Another_One}};
    engine::Handle<SortingGameField> _gameField;
    engine::Handle<SortingTiboController> _tiboController;
    HeldSound _wrongSound;
    bool _firstItemShown = false;
    std::vector<engine::ListenerId> _listeners;
    engine::Event<> _garbageItemSorted;
};

}  // namespace games::sorting_bin
