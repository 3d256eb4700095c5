#pragma once
// One round of the gallery per level: the target word dealt for the difficulty, the difficulty's
// column set made and filled, the opening in which the cactus mixes the picture up and Tibo finds
// the mess, the columns opened to the child, Tibo's reactions to wrong stops, the closing when the
// picture is whole again, the three hints on the columns and the scene put back between levels.

#include "engine/data/asset_ref.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/fun/fun_items.hpp"
#include "games/reading_gallery/gallery_levels.hpp"
#include "games/reading_gallery/gallery_scroll_controller.hpp"

#include <optional>
#include <vector>

namespace games::reading_gallery {

class VerticalScrollsGamePart final : public engine::Component {
public:
    static constexpr float CactusWalkSeconds = 4;
    static constexpr float CactusPauseSeconds = 0.2f;
    static constexpr float MessSeconds = 0.9f;
    static constexpr float CactusRunSeconds = 2;
    // World units between the first column's left edge (its tiles or its arrows) and where the
    // cactus mixes the picture up: as far as its arms reach to its right while they whirl, and a
    // little more. The columns' canvas grows with the view where the screen is narrower than
    // 16:9, the cactus does not: measured from the column's edge, the cactus stands as close as
    // it may at every shape and leaves Tibo the room beside it.
    static constexpr float CactusReach = 0.9f;
    // World units between the view's left edge and where Tibo waits in a later level: half his
    // width and a margin.
    static constexpr float TiboEdgeClearance = 0.84f;
    static constexpr float StepsFadeSeconds = 1;
    static constexpr float BlackoutAlpha = 0.52f;
    static constexpr float BlackoutFadeSeconds = 1;
    static constexpr float TiboWalkSeconds = 1.5f;
    static constexpr float TiboTrailSeconds = 4;

    static void Fields(engine::FieldTable<VerticalScrollsGamePart>& t);

    void Initialize(engine::Handle<GamePartHost> host);
    // Builds the level and starts its opening without awaiting it; a level already made by
    // MakeLevelAsync is started as it is. Throws std::invalid_argument for a difficulty without
    // words or without a column set.
    void StartLevel(DifficultyType difficulty, bool firstSession);
    // Makes the next level's columns ahead of StartLevel, while the screen is covered: a row's
    // picture is cut a frame, so that the strips' textures are made and sent to the GPU a row at
    // a time rather than all in one frame. Throws as StartLevel does.
    engine::Task<> MakeLevelAsync(DifficultyType difficulty);
    const std::string& RightWordName() const { return _currentRightWordDataHolder.Word; }

    engine::Task<> ShowTutorialHelpAsync();
    engine::Task<> ShowSwipeHelpAsync();
    engine::Task<> ShowSlotPulsationAsync();
    engine::Task<> HideTutorialHelp();
    engine::Task<> HideSwipeHelp();
    engine::Task<> HideSlotPulsation();
    // Puts the scene back for the next level.
    void ResetData();
    void Dispose();

    engine::Event<> Completed;
    engine::Event<> Correct;
    engine::Event<> DragStarted;
    // The columns take the child's turns and the hints are on.
    engine::Event<> Opened;

    // For players and tests.
    VerticalGalleryScrollItemsController* Columns() const { return _currentScrollItemController.TryGet(); }
    // True from the columns' opening until the picture is whole.
    bool IsOpen() const noexcept { return _open; }
    engine::SkeletonAnimation& Tibo() const { return _tibo.Get(); }
    engine::SkeletonAnimation& Cactus() const { return _cactus.Get(); }
    engine::SceneObject& BlockingPanel() const { return _blockingInputPanel.Get(); }
    int CompletedLevels() const noexcept { return _completedLevelsAmount; }

protected:
    void LateUpdate(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    // Puts the level's column set into the scene, its pictures not cut yet.
    GalleryLevel LoadColumnSet(DifficultyType difficulty);
    void DropColumnSet();
    void FitColumnsCanvas();
    engine::Ref<engine::TrackEntry> Play(engine::SkeletonAnimation& skeleton, const std::string& name, bool loop);
    engine::Task<> StartLevelSequenceAsync(int givenColumns);
    void ShowFunElements();
    engine::Task<> StartIntroCactusAnimationAsync(int givenColumns);
    engine::Task<> StartCactusAnimationAsync(int givenColumns);
    engine::Task<> CactusRunOffAsync();
    engine::Task<> StartTiboAnimationAsync();
    engine::Task<> PlayCompletedAnimationSequenceAsync();
    void OpenColumns();
    void OnMistakeDone();
    void OnGalleryComplete();
    void UnsubscribeColumns();
    void OnSpineEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);
    glm::vec3 MessPoint() const;
    // Where Tibo waits in a later level: the authored place, moved right where the view is too
    // narrow to show him whole there.
    glm::vec3 TiboWaitPlace(glm::vec3 authored) const;

    engine::AssetRef<LevelsDataStorage> _levelsDataStorage;
    engine::AssetRef<DifficultiesDataStorage> _difficultyStorage;
    engine::Handle<engine::SceneObject> _scrollsParent;
    engine::Handle<engine::SkeletonAnimation> _cactus;
    engine::Handle<engine::SkeletonAnimation> _tibo;
    engine::Handle<engine::SceneObject> _spinesSpawnPosition;
    engine::Handle<engine::SceneObject> _tiboStartPosition;
    engine::Handle<engine::SceneObject> _cactusEndPosition;
    std::vector<engine::Handle<fun::BaseFunItem>> _funItemsToRandomize;
    std::vector<engine::Handle<fun::BaseFunItem>> _funItems;
    std::vector<engine::Handle<fun::SwitchableFunItem>> _lampsFunItems;
    engine::Handle<engine::SpriteRenderer> _blackoutSpriteRenderer;
    engine::Handle<engine::SceneObject> _blockingInputPanel;
    engine::Handle<engine::SceneObject> _helperHand;
    std::vector<engine::Handle<engine::SpriteRenderer>> _steps;

    engine::Handle<GamePartHost> _host;
    std::optional<GalleryLevels> _levels;
    WordDataHolder _currentRightWordDataHolder;
    int _givenColumns = 0;
    std::optional<foundation::RandomList<size_t>> _randomFunItems;
    engine::Handle<VerticalGalleryScrollItemsController> _currentScrollItemController;
    engine::Handle<engine::SceneObject> _instantiatedScrollPrefab;
    engine::Ref<services::audio::IAudioStream> _spineEventAudioStream;
    bool _firstSession = false;
    bool _open = false;
    int _completedLevelsAmount = 0;
    engine::ListenerId _cactusEvents = 0;
    engine::ListenerId _tiboEvents = 0;
    engine::ListenerId _mistake = 0;
    engine::ListenerId _complete = 0;
    engine::ListenerId _correct = 0;
    engine::ListenerId _drag = 0;
};

}  // namespace games::reading_gallery
