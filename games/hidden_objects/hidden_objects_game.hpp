#pragma once
// The hidden objects game: each level hides a set of letters, numbers or objects of one shape among
// noise items on a picture of one location. The items panel lists the targets; a correct tap sends
// the item flying into the panel, a wrong tap makes it wobble. When every target has reached the
// panel the level ends with a win sound, confetti and a spoken praise. The only value kept between
// runs is the last location played.

#include "core/onboarding/onboarding_storage.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "foundation/collections/random_list.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/hidden_objects/fake_objects_number.hpp"
#include "games/hidden_objects/game_field.hpp"
#include "games/hidden_objects/hidden_objects_helper_manager.hpp"
#include "games/hidden_objects/hidden_objects_rules.hpp"
#include "games/hidden_objects/hidden_objects_touch_controller.hpp"
#include "games/hidden_objects/items_panel.hpp"

#include <optional>
#include <string>
#include <vector>

namespace games::hidden_objects {

// For an item category, the view template its items are shown with on the field.
struct ViewTypeData {
    ItemCategory Category = ItemCategory::None;
    engine::Handle<BaseGameItemView> View;
    static void Fields(engine::FieldTable<ViewTypeData>& t);
};

// A location: its panel in the scene and the scene its field is read from for each level.
struct LocationData {
    LocationId Location = LocationId::None;
    engine::Handle<ItemsPanel> ItemsPanel;
    std::string GameField;
    static void Fields(engine::FieldTable<LocationData>& t);
};

class HiddenObjectsGameController final : public Game {
public:
    static constexpr std::string_view LastPlayedLocationKey = "LastPlayedLetterLocation";
    // The layer found items fly on, above the field and the panel, and their order in it.
    static constexpr int FlyItemSortingLayer = 1;
    static constexpr int FlyItemSortingOrder = 5;
    static constexpr float PanelSlideSeconds = 1;
    static constexpr float IntroDelay = 1.5f;
    static constexpr float ConfettiDelay = 0.5f;
    static constexpr float CelebrationSeconds = 2;
    static constexpr HintTrigger IntroTutorial{"intro_tutorial"};

    static void Fields(engine::FieldTable<HiddenObjectsGameController>& t);

    std::string LevelId() const override { return _compiledId; }
    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    // The field of the level being played; null between levels.
    GameField* CurrentGameField() const { return _gameField.TryGet(); }
    ItemsPanel* CurrentItemsPanel() const { return _itemsPanel.TryGet(); }
    // The task's spoken instruction (the figure tasks'); None when the task has none.
    HiddenObjectsAudioEnum HelperSoundAccordingToObject() const noexcept { return _helperSoundAccordingToObject; }
    const GameItems& TargetItems() const noexcept { return _targetItems; }
    // The level id of the task being played, without its location.
    const std::string& TaskLevelId() const noexcept { return _levelId; }
    int FoundedItemsCount() const noexcept { return _foundedItemsCount; }
    int ProcessedItemsCount() const noexcept { return _processedItemsCount; }
    // True while the child's taps on the field count.
    bool IsPlaying() const;
    // The count of noise items this level asked for.
    int FakeObjectNumber() const noexcept { return _fakeObjectNumber; }
    HiddenObjectsTouchController& Touches() const { return *_touchController; }

    // The "task_type" reported: "Figures" for a figure task, else the targets' texts.
    std::string GetCorrectItems() const;
    void EnableHelpersAndInput(bool enabled);

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    AnalyticsParameters GetBaseAnalyticsData() const override;
    AnalyticsParameters GetBaseLevelAnalyticsData() const override;
    void OnDestroyed() override;

private:
    engine::Task<> PlayLevelAsync(LocationId location, std::string levelId);
    void InitializeLocation(LocationId location);
    void StartGameFlow(const std::string& levelId);
    void OnItemClicked(Placeholder* spot);
    engine::Task<> ProcessItemClickAsync(engine::Handle<Placeholder> spot);
    void ProcessWrongItemClick(Placeholder& spot, BaseGameItemView& view);
    engine::Task<> PlayCorrectItemTapSoundsAsync(std::shared_ptr<BaseGameItemData> item);
    engine::Task<> ProcessFinalAsync();
    void DestroyField();
    const BaseGameItemView* ViewTemplateOf(ItemCategory category) const;

    // Authored.
    engine::AssetRef<GameItemsConfig> _gameItemsConfig;
    engine::AssetRef<FakeObjectsNumberData> _fakeObjectsNumberData;
    std::vector<ViewTypeData> _viewTypes;
    std::vector<LocationData> _locationsData;
    std::vector<CategoryLocations> _categoryLocations;
    engine::Handle<engine::SceneObject> _endConfetty;  // falls while active
    // Rains that confetti across the whole view as Tibo cheers, and tells that the win is celebrated.
    engine::Handle<effects::WinCelebration> _winCelebration;
    engine::Handle<engine::SceneObject> _gameFieldContainer;
    engine::Handle<engine::SceneObject> _backdrop;  // the locations' pictures, grown with the view
    engine::Handle<engine::SceneObject> _helpHand;  // the scene's own; else the template's

    foundation::RandomList<HiddenObjectsAudioEnum> _winSounds{
        {HiddenObjectsAudioEnum::Win_7, HiddenObjectsAudioEnum::Win_8}};
    foundation::RandomList<HiddenObjectsAudioEnum> _wrongSounds{
        {HiddenObjectsAudioEnum::Mistake_2, HiddenObjectsAudioEnum::Mistake_6, HiddenObjectsAudioEnum::Mistake_7}};
    foundation::RandomList<HiddenObjectsAudioEnum> _finishVoiceOvers{
        {HiddenObjectsAudioEnum::Wow_you_are_doing_a_greate_job,
         HiddenObjectsAudioEnum::Fantastik_you_are_doing_greate_v2}};
    std::optional<foundation::PlayerPrefsEnum<LocationId>> _lastPlayedLocation;

    const GameItemData* _gameItemData = nullptr;
    std::string _compiledId;
    std::string _levelId;
    GameItems _targetItems;
    int _foundedItemsCount = 0;
    int _processedItemsCount = 0;
    int _fakeObjectNumber = 0;
    HiddenObjectsAudioEnum _helperSoundAccordingToObject = HiddenObjectsAudioEnum::None;
    engine::Handle<GameField> _gameField;
    engine::Handle<ItemsPanel> _itemsPanel;
    std::optional<core::onboarding::OnBoardingStorage> _boardingStorage;
    std::optional<FakeObjectsNumberController> _fakeObjectsNumberController;
    engine::Ref<HiddenObjectsTouchController> _touchController;
    engine::Ref<HiddenObjectsHelperManager> _helperManager;
};

}  // namespace games::hidden_objects
