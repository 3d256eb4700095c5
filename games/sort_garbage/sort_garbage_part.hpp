#pragma once
// One level of garbage sorting: the boxes get their pictures and prizes, the belt fills with a mix
// of matching and other pieces, each drop is judged, the belt's speed follows where the child picks
// pieces up, and once enough pieces are in, the boxes are pressed, the gift boxes come in and are
// opened. The hints (SortGarbageHelperController) show a move or point at a gift box.

#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/sort_garbage/garbage_belt.hpp"
#include "games/sort_garbage/garbage_boxes.hpp"
#include "games/sort_garbage/sort_garbage_data.hpp"

#include <memory>
#include <string>
#include <vector>

namespace games::sort_garbage {

class SortGarbageHelperController;

// A set of k boxes with their k gift boxes; gift box i belongs to box i.
struct BoxesData {
    std::vector<engine::Handle<BoxBehaviour>> BoxBehaviours;
    std::vector<engine::Handle<PresentBoxBehaviour>> PresentBoxBehaviours;
    static void Fields(engine::FieldTable<BoxesData>& t);
};

class SortGarbageGamePart final : public engine::Component {
public:
    static constexpr float DropDetectionRadius = 1;
    static constexpr float ProgressSlideSeconds = 1;
    static constexpr float ProgressFillSeconds = 0.4f;
    static constexpr float EndShrinkSeconds = 0.5f;
    static constexpr float EndProgressSeconds = 0.5f;
    // World units between the camera's top edge and the bar's middle while it is out of sight: more
    // than half its goal's height.
    static constexpr float ProgressAwayMargin = 1;
    static constexpr float EndFaderAlpha = 0.77f;
    static constexpr float EndFaderSeconds = 1;
    static constexpr float AfterSteamSeconds = 1;
    static constexpr float AfterGiftsShownSeconds = 1;

    static void Fields(engine::FieldTable<SortGarbageGamePart>& t);

    // `game`: its sounds, input, vibration, hints, overlay and camera serve the level and its hints.
    void Initialize(engine::Handle<GamePartHost> game);
    // Sets up and starts one level. Throws std::invalid_argument for data that cannot fill the
    // boxes (see GarbageSelection::Choose) or a difficulty the scene has no box set for.
    void StartGameplay(const DifficultyData& difficulty, const LevelData& level, bool firstLaunch,
                       bool firstLaunchInSession);
    std::vector<std::string> CorrectMaterials() const;
    const std::vector<std::string>& PrizeNames() const noexcept { return _prizeNames; }
    bool GamePartFinished() const noexcept { return _gamePartFinished; }
    void Reset();

    // For the hints.
    GarbageItem* GetCorrectGarbageItem() const;
    BoxBehaviour* GetBoxBehaviourWithCorrectMaterialType(MaterialType type) const;
    PresentBoxBehaviour* GetPresentBoxBehaviour() const;
    void EnableConveyorMovement();
    void CorrectGarbageDroppedInBox(GarbageItem& item, BoxBehaviour& box);

    // For players and tests.
    ConveyorBehaviour& Conveyor() const { return _conveyorBehaviour.Get(); }
    SortGarbageHelperController& Helper() const { return _sortGarbageHelperController.Get(); }
    const GarbageSelection& Selection() const noexcept { return _selection; }
    const GarbageFactory* Factory() const noexcept { return _garbageFactory.get(); }
    SortGarbageInputController* Input() const noexcept { return _sortGarbageInputController.get(); }
    std::vector<BoxBehaviour*> ActiveBoxes() const;
    std::vector<PresentBoxBehaviour*> ActivePresents() const;
    int CollectedItemsCount() const noexcept { return _collectedItemsCount; }
    float Progress() const;
    engine::SpriteRenderer& ProgressFill() const { return _progressBar.Get(); }
    bool IsSorting() const noexcept { return _sorting; }
    bool IsInputBlocked() const;

protected:
    void OnDestroyed() override;

private:
    const BoxesData* SetOf(int boxes) const;
    void ChooseMaterials(const LevelData& level);
    void SetupBoxes(const LevelData& level);
    void CreateRandomGarbageItem();
    void OnFreePointMovedOnStart();
    void OnOccupiedPointMovedOnStart(engine::SceneObject* item);
    void OnGarbageItemStartDrag(GarbageItem* item);
    void OnGarbageItemDropped(GarbageItem* item);
    void WrongDrop(GarbageItem& item);
    void ReturnToPool(GarbageItem& item);
    engine::Task<> PlayEndAnimationAsync();
    void OnPresentOpened();
    void OnPrizeShown();
    // The bar's local place out of sight above the view, where it slides in from and out to.
    glm::vec3 ProgressBarAwayPosition() const;
    void PlaceProgressBar(bool inView);
    void SetProgress(float value);

    engine::Handle<GarbageItem> _garbageItemPrefab;
    engine::Handle<ConveyorBehaviour> _conveyorBehaviour;
    engine::Handle<TiboBehaviour> _tiboBehaviour;
    engine::Handle<SortGarbageHelperController> _sortGarbageHelperController;
    engine::Handle<engine::SpriteRenderer> _progressBar;
    engine::Handle<engine::SpriteRenderer> _fader;
    engine::Handle<engine::SceneObject> _garbageInputBlocker;
    std::vector<BoxesData> _boxesData;

    engine::Handle<GamePartHost> _game;
    std::unique_ptr<GarbageFactory> _garbageFactory;
    std::unique_ptr<SortGarbageInputController> _sortGarbageInputController;
    GarbageSelection _selection;
    DifficultyData _difficultyData;
    std::vector<std::string> _prizeNames;
    glm::vec3 _startProgressBarPosition{0};
    glm::vec2 _itemStartDragPosition{0};
    int _itemsOnScreenAmount = 0;
    int _itemsToCollect = 0;
    int _collectedItemsCount = 0;
    int _presentsOpenedCount = 0;
    int _presentsShownCount = 0;
    bool _gamePartFinished = false;
    bool _sorting = false;
    engine::Ref<engine::Tween> _progressTween;
    std::vector<engine::ListenerId> _listeners;
    struct PresentListeners {
        engine::Handle<PresentBoxBehaviour> present;
        engine::ListenerId opened = 0;
        engine::ListenerId shown = 0;
    };
    std::vector<PresentListeners> _presentListeners;
};

}  // namespace games::sort_garbage
