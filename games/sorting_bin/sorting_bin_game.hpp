#pragma once
// The sorting bins game: every level plays two scenes in one of three locations, in turn. First
// the child drags the litter lying about into Tibo's bag, in two zones with a walk between them;
// then the collected litter comes out of the bag piece by piece, to be dragged into the bin of
// its category. Mistakes count for the difficulty.

#include "foundation/collections/random_list.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/sorting_bin/collecting.hpp"
#include "games/sorting_bin/sorting.hpp"

#include <optional>
#include <string>
#include <vector>

namespace games::sorting_bin {

// A location's two field templates and their backdrop. The fields' renderers make the backdrop
// only while they show (`shownPicture`), so that the other locations' backdrops are not held;
// `backdrop` names it again, so that it is read ahead and held across the two fields of a level.
struct LocationData {
    sorting_bin::LocationId Location = LocationId::None;
    engine::Handle<CollectingGameField> CollectingGameField;
    engine::Handle<SortingGameField> SortingGameField;
    engine::LazyAssetRef<engine::Sprite> Backdrop;
    static void Fields(engine::FieldTable<LocationData>& t);
};

class SortingBinGame final : public Game {
public:
    static constexpr float FadeDuration = 0.5f;
    static constexpr float SceneStartPause = 0.5f;
    static constexpr float FirstTimePause = 1;
    static constexpr float ProgressSeconds = 0.2f;
    static constexpr const char* LastLocationKey = "SortingBinLastLocationIndex";

    static constexpr HintId CollectTutorialHint{"helper_move_item_to_bag_first_scene"};
    static constexpr HintId CollectImitationHint{"helper_move_finger_imitation_to_bag"};
    static constexpr HintId CollectPulseHint{"helper_pulsate_trash_first_scene"};
    static constexpr HintId CollectErrorHint{"helper_hand_move_to_bag_on_error"};
    static constexpr HintId CollectAfterTutorialHint{"helper_move_finger_imitation_to_bag_first_launch_after_tutorial"};
    static constexpr HintId SortTutorialHint{"helper_move_item_to_thrash_second_scene"};
    static constexpr HintId SortImitationHint{"helper_move_finger_imitation_to_trash_bin"};
    static constexpr HintId SortPulseHint{"helper_pulsate_trash_second_scene"};
    static constexpr HintId SortErrorHint{"helper_hand_move_to_thrash_bin_on_error"};
    static constexpr HintId SortAfterTutorialHint{
        "helper_move_finger_imitation_to_thrash_bing_first_launch_after_tutorial"};

    static void Fields(engine::FieldTable<SortingBinGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    engine::Task<> ShowTutorialHelpAsync();
    engine::Task<> ShowFingerMovementToBagHelpAsync();
    engine::Task<> ShowPulsateItemHelpAsync();
    engine::Task<> ShowErrorHelpAsync();
    engine::Task<> HideFingerHelpAsync(bool force);

    // For players and tests.
    CollectingGameFieldController* Collecting() const { return _collectingController.Raw(); }
    SortingGameFieldController* Sorting() const { return _sortingController.Raw(); }
    // The levels' rows: what each collects and sorts.
    const LevelsConfig& Levels() const { return _levelsConfig.Get(); }
    BaseGameFieldController* CurrentScene() const { return _currentGameFieldController.Raw(); }
    LocationId CurrentLocation() const noexcept { return _currentLocation; }
    const std::vector<LocationData>& Locations() const noexcept { return _locationsData; }
    float Progress() const;
    ITouchController* Touch() const { return TouchController.Raw(); }
    bool IsCompleting() const noexcept { return _completing; }
    FadingController& Fade() const { return _fadingController.Get(); }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    void OnDestroyed() override;

private:
    const LocationData& DataOf(LocationId location) const;
    void InitializeGameFields(LocationId location);
    engine::Task<> StartGamePlayAsync();
    engine::Task<> RunGamePlayAsync();
    engine::Task<> ProcessGameFieldAsync(engine::Ref<BaseGameFieldController> controller, bool intro);
    void DisposeGameFields();
    void OnGarbageItemSorted();
    void OnColliderClicked(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void SetProgress(float value);
    void ShowProgress(bool shown);

    foundation::RandomList<SortingBinAudioEnum> _transitionSounds{
        {SortingBinAudioEnum::Sorting_between_levels_3, SortingBinAudioEnum::Amazing_thanks_for_helping}};
    engine::AssetRef<ItemsConfig> _itemsConfig;
    engine::AssetRef<LevelsConfig> _levelsConfig;
    std::vector<LocationData> _locationsData;
    engine::Handle<effects::HintHand> _fingerHelperController;
    engine::Handle<FadingController> _fadingController;
    engine::Handle<engine::SceneObject> _gameFieldPlaceholder;
    engine::Handle<GarbageItemFactory> _itemsFactory;
    engine::Handle<engine::SpriteRenderer> _progressBar;
    std::optional<foundation::PlayerPrefsInt> _lastPlayedLocationIndex;
    engine::Ref<CollectingGameFieldController> _collectingController;
    engine::Ref<SortingGameFieldController> _sortingController;
    std::vector<engine::Handle<engine::SceneObject>> _fieldCopies;
    // The backdrop of the fields shown, held from the first field of a level to the end of the second.
    engine::LazyAssetRef<engine::Sprite> _shownBackdrop;
    std::vector<ItemConfig> _targetItems;
    int _itemsNumberToSort = 0;
    int _sortedItemsCount = 0;
    engine::Ref<engine::Tween> _progressValueTween;
    engine::Ref<BaseGameFieldController> _currentGameFieldController;
    LocationId _currentLocation = LocationId::Beach;
    bool _isFirstLaunch = false;
    bool _completing = false;
    engine::ListenerId _fingerDown = 0;
};

}  // namespace games::sorting_bin
