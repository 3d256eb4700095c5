/*
 * The field keeps track of pieces and spots, the controller directs the level, and the Tibo
 * component supplies animations and the bag's position. The controller takes Tibo from the field,
 * holds both through Handles, and hears of drags and drops through the field's events; the field
 * itself doesn't know the controller. Activate has to run before PlayAsync, since it deals the
 * zone whose completion PlayAsync waits for.
 */
#pragma once
// The collecting scene of a sorting bins level: litter lies about in two zones of a location and
// the child drags each piece into Tibo's bag; between the zones the camera pans on and Tibo walks
// after it.

#include "engine/skeleton/skeleton_animation.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/sorting_bin/game_fields.hpp"
#include "games/sorting_bin/litter.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace games::sorting_bin {

// Plays everything on track 0, so a new animation replaces the one before, and idle has to be put
// back after a one-shot or a walk.
class CollectingTiboController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<CollectingTiboController>& t);

    // Read from the scene at each call, so it is current even after Tibo has walked, unlike the
    // copy the field keeps.
    glm::vec3 PackPosition() const { return _packTransform->GetTransform().Position(); }
    engine::Ref<engine::TrackEntry> PlayAnimation(const std::string& name, bool loop);
    void PlayCollectAnimation();
    engine::Task<> PlayAnimationWithIdleAsync(std::string name);
    engine::Task<> MoveToAsync(glm::vec3 point);
    MoveController& Mover() const { return _moveController.Get(); }
    const std::string& IdleAnimation() const noexcept { return _idleAnimationKey; }

private:
    engine::Handle<engine::SkeletonAnimation> _skeletonAnimationObject;
    engine::Handle<engine::SceneObject> _packTransform;
    engine::Handle<MoveController> _moveController;
    std::string _idleAnimationKey = "Idle";
    std::string _collectAnimationKey = "tibo_collect";
    std::string _walkAnimationKey = "Walk";
};

// Spots of one zone. Its index in the field's list decides whether it is played first or second.
struct ZoneData {
    std::vector<engine::Handle<Placeholder>> Placeholders;
    static void Fields(engine::FieldTable<ZoneData>& t);
};

// A piece is listed in _takenPlaceholders from the moment it is dealt until it lands in the bag,
// which includes the time it is dragged, waits after a drop or travels back.
class CollectingGameField final : public BaseGameField {
public:
    // Seconds a piece dropped away from the bag may lie before it is settled.
    static constexpr float EndDragTimeOut = 1;
    static constexpr float JumpPower = 3;
    static constexpr float JumpDuration = 0.75f;
    // A squared distance: to widen the reach to 3 units, this has to become 9.
    static constexpr float MinMagnitudeSqr = 6;
    static constexpr int FirstZoneIndex = 0;
    static constexpr int SecondZoneIndex = 1;

    static void Fields(engine::FieldTable<CollectingGameField>& t);

    void SetCollectItemTargetPosition(glm::vec3 at) noexcept { _collectItemTargetPosition = at; }
    glm::vec3 CollectItemTargetPosition() const noexcept { return _collectItemTargetPosition; }
    void SetItems(std::vector<ItemConfig> items);
    // Lays out the first zone; with the tutorial its first piece lies on the tutorial spot. Throws
    // std::invalid_argument when a zone has fewer spots than pieces.
    void StartFirstZone(bool tutorial);
    void StartSecondZone();
    engine::Task<> WaitForZoneCompleteAsync();
    BaseGarbageItem* GetTutorialItem() const;
    BaseGarbageItem* GetRandomItem() const;
    // Settles a dropped piece: into the bag when it lies near it, else back to its spot.
    void ProcessItemRelease(BaseGarbageItem& item);
    void KillTween();

    // Includes the piece being dragged and one in mid-jump.
    int RemainingItemsOnFieldAmount() const noexcept { return static_cast<int>(_takenPlaceholders.size()); }
    std::vector<BaseGarbageItem*> ItemsOnField() const;
    Placeholder* PlaceOf(const BaseGarbageItem& item) const;
    CollectingTiboController& Tibo() const { return _tibo.Get(); }
    glm::vec3 SecondZoneTiboPlace() const { return _secondZoneTiboPlace->GetTransform().Position(); }
    Placeholder& TutorialPlaceholder() const { return _tutorialPlaceholder.Get(); }
    BaseGarbageItem* PreviousItem() const { return _previousItem.TryGet(); }

    // Raised after the piece has landed and left the list, but before it goes back to the factory.
    engine::Event<>& ItemCollect() noexcept { return _itemCollect; }
    // Raised as a piece dropped away from the bag is about to return, not on the drop itself.
    engine::Event<>& ItemEarlyReleased() noexcept { return _itemEarlyReleased; }
    // Raised before an earlier piece still waiting is settled, so that piece's own event comes
    // after this one.
    engine::Event<>& ItemDragStarted() noexcept { return _itemDragStarted; }

protected:
    void OnDestroyed() override;

private:
    void InitializeZone(const std::vector<engine::Handle<Placeholder>>& placeholders, int start, int count,
                        Placeholder* first);
    BaseGarbageItem* CreateItem(const ItemConfig& config);
    void GiveBack(BaseGarbageItem& item);
    static void PlaceItem(BaseGarbageItem& item, Placeholder& placeholder);
    bool NearBag(const BaseGarbageItem& item) const;
    bool PlaceOfPlaceholder(const Placeholder* place) const;
    void OnItemDragStarted(BaseGarbageItem* item);
    void OnItemDragReleased();
    engine::Task<> DragTimeOutAsync();
    engine::Task<> MoveCurrentItemToPackAsync(engine::Handle<BaseGarbageItem> item);
    engine::Task<> BackItemToPlaceholderAsync(engine::Handle<BaseGarbageItem> item);
    void Listen(BaseGarbageItem& item);
    void Unlisten(BaseGarbageItem& item);

    std::vector<ZoneData> _zones;
    engine::Handle<engine::SceneObject> _secondZoneTiboPlace;
    engine::Handle<Placeholder> _tutorialPlaceholder;
    engine::Handle<CollectingTiboController> _tibo;
    // A copy of the bag's world position that doesn't follow Tibo; the controller renews it.
    glm::vec3 _collectItemTargetPosition{0};
    // Piece and spot pairs in the order they were dealt. Empty means the zone is complete, and the
    // front pair serves the tutorial and the hints.
    std::vector<std::pair<engine::Handle<BaseGarbageItem>, engine::Handle<Placeholder>>> _takenPlaceholders;
    // The piece picked up last. It stays set after a release, until it lands in the bag or another
    // piece is picked up.
    engine::Handle<BaseGarbageItem> _currentItem;
    // The piece dropped away from the bag and not yet settled. It stays set if the child picks the
    // same piece up again.
    engine::Handle<BaseGarbageItem> _previousItem;
    // Half the number of items: the size of both zones and the start index of the second.
    int _currentZoneItemsCount = 0;
    std::vector<ItemConfig> _items;
    engine::Task<> _dragTimeOutRoutine;
    engine::Ref<engine::Tween> _moveToPackTween;
    // Holds an entry while a piece is subscribed to DragStarted. The pointers serve as keys and
    // don't keep a piece alive.
    std::map<BaseGarbageItem*, engine::ListenerId> _startListeners;
    // Zero means that no release listener is attached to _currentItem.
    engine::ListenerId _releaseListener = 0;
    engine::Event<> _itemCollect;
    engine::Event<> _itemEarlyReleased;
    engine::Event<> _itemDragStarted;
};

// Decides when touch, hints, camera and Tibo act, and leaves the judging of drops to the field.
class CollectingGameFieldController final : public BaseGameFieldController {
public:
    static constexpr float SecondZoneCameraXPosition = 23;
    static constexpr float CameraMoveDuration = 3.5f;
    static constexpr HintTrigger IntroTrigger{"intro_tutorial_first_scene"};
    static constexpr HintTrigger AfterTutorialTrigger{"intro_after_tutorial_first_scene"};
    static constexpr float TutorialCarrySeconds = 2;
    static constexpr float TutorialPause = 1;
    static constexpr float ImitationSeconds = 2.5f;
    // Seconds for one pulse out and back; a single leg gets half of it.
    static constexpr float PulseSeconds = 1.5f;

    CollectingGameFieldController(engine::Ref<engine::TaskScope> scope, CollectingGameField& field,
                                  engine::Handle<GamePartHost> game, engine::Handle<effects::HintHand> finger,
                                  engine::Ref<ITouchController> touch, bool firstLevelInSession);

    void Dispose() override;
    void Activate(const std::vector<ItemConfig>& items, bool tutorial) override;
    engine::Task<> PlayAsync() override;
    engine::Task<> HideHelperAsync() override;
    engine::Task<> ShowFingerImitationHelperAsync() override;
    engine::Task<> ShowItemPulsationHelpAsync() override;
    engine::Task<> ShowTutorialHelpAsync() override;
    engine::Task<> ShowTutorialAsync() override;
    engine::Task<> ShowErrorHelpAsync() override;
    void Deactivate();

    CollectingGameField& Field() const { return _gameField.Get(); }
    bool IsChangingZone() const noexcept { return _changingZone; }
    int Zone() const noexcept { return _zone; }

private:
    void OnItemCollect();
    void OnItemEarlyReleased();
    void OnItemDragStarted();
    engine::Task<> MoveCameraAsync();
    engine::Task<> MoveTiboToSecondZoneAsync();
    engine::Transform& CameraTransform() const;

    foundation::RandomList<SortingBinAudioEnum> _transitionSounds{
        {SortingBinAudioEnum::Sorting_between_levels_1, SortingBinAudioEnum::Sorting_between_levels_2}};
    foundation::RandomList<SortingBinAudioEnum> _itemCollectSounds{
        {SortingBinAudioEnum::Garbage_01, SortingBinAudioEnum::Garbage_02}};
    foundation::RandomList<SortingBinAudioEnum> _earlyReleaseSound{
        {SortingBinAudioEnum::Disposal_garbage_0, SortingBinAudioEnum::Disposal_garbage_1}};
    engine::Handle<CollectingGameField> _gameField;
    engine::Handle<CollectingTiboController> _tiboController;
    glm::vec3 _tiboStartPosition{0};
    engine::Ref<engine::Tween> _cameraTween;
    // Ids in the order collect, early release, drag start, which Dispose relies on. Empty after
    // Dispose.
    std::vector<engine::ListenerId> _listeners;
    // True from the end of the first zone until the pan and the walk are over and touch is back
    // on.
    bool _changingZone = false;
    // 0 during the first zone, 1 once the second has been dealt.
    int _zone = 0;
};

}  // namespace games::sorting_bin
