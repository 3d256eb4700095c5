#pragma once
// The column set of one gallery level: a row of endless vertical scroll views, each a column of
// tiles. The controller cuts the target's and the decoys' pictures into strips so that each row of
// tiles across the columns is one whole picture, spins the playable columns, judges every column
// that comes to rest in the slot (the tile nearest world height 0), reports right and wrong stops
// and the finished picture, plays the completion and drives the hints on the columns.

#include "engine/core/event.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/button.hpp"
#include "games/elements/layout/infinite_scroll.hpp"
#include "games/elements/layout/vertical_image_slicer.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/reading_gallery/gallery_columns.hpp"
#include "games/reading_gallery/scroll_item.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace games::reading_gallery {

class BaseGalleryScrollController : public engine::Component {
public:
    // One column of the template.
    struct ScrollItemsHolder {
        static void Fields(engine::FieldTable<ScrollItemsHolder>& t);

        std::vector<engine::Handle<ScrollItem>> ScrollItems;
        engine::Handle<layout::InfiniteScroll> InfiniteScroll;
        engine::Handle<engine::Button> NextButton;
        engine::Handle<engine::Button> PreviousButton;
        engine::Handle<engine::ParticleSystem> ParticleSystem;
    };

    static void Fields(engine::FieldTable<BaseGalleryScrollController>& t);

    // Keeps what the level needs; the base keeps no word list.
    virtual void Initialize(engine::Handle<GamePartHost> host, WordDataHolder target, std::vector<WordDataHolder> words,
                            int givenColumns);
    virtual engine::Task<> RandomizeScrollItemsAsync(int givenColumns);

    const std::vector<ScrollItemsHolder>& ScrollItemsHolders() const noexcept { return _scrollItemsHolders; }

protected:
    std::vector<ScrollItemsHolder> _scrollItemsHolders;
    std::unique_ptr<layout::IImageSlicer> ImageSlicer;
    engine::Handle<GamePartHost> Host;
    WordDataHolder CorrectWordDataHolder;
    int CorrectLetterAmount = 0;
};

class VerticalGalleryScrollItemsController final : public BaseGalleryScrollController {
public:
    static constexpr float SpinSecondsPerTile = 0.5f;
    static constexpr float SpinStagger = 0.1f;
    static constexpr float HandReach = 3.5f;
    static constexpr float HandSeconds = 2;
    static constexpr glm::vec2 PulseScale{1.2f, 1.2f};
    static constexpr float PulseSeconds = 1;
    static constexpr float CompletePause = 1;
    // The part of a tile's height from the slot line within which it counts as in the slot.
    static constexpr float RestTolerance = 0.02f;

    static void Fields(engine::FieldTable<VerticalGalleryScrollItemsController>& t);

    // Cuts the pictures and fills the columns. Throws std::invalid_argument for words or columns
    // that cannot make the level.
    void Initialize(engine::Handle<GamePartHost> host, WordDataHolder target, std::vector<WordDataHolder> words,
                    int givenColumns) override;
    // As Initialize, but cuts a row's picture a frame, so that the strips' textures are made and
    // sent a row at a time (while the screen is covered); completes once every row is cut.
    engine::Task<> InitializeAsync(engine::Handle<GamePartHost> host, WordDataHolder target,
                                   std::vector<WordDataHolder> words, int givenColumns);
    // The playable columns turn by 1 to n - 1 tiles each; completes when every spin has ended.
    engine::Task<> RandomizeScrollItemsAsync(int givenColumns) override;
    // The first column's world x and y.
    glm::vec2 FirstScrollPosition() const;
    // The world x of the first column's left edge: of its slot's tiles or its arrows, whichever
    // reaches further left.
    float FirstColumnLeft() const;
    // The playable columns report drags and stops from now on.
    void StartGameplay();

    engine::Task<> ShowTutorialHelpAsync(engine::Handle<engine::SceneObject> hand);
    engine::Task<> ShowSwipeHelpAsync(engine::Handle<engine::SceneObject> hand);
    engine::Task<> ShowSlotPulsationAsync();
    void HideSwipeHelp();
    void HideSlotPulsation();
    engine::Task<> PlayCompleteScrollItemsAnimationAsync();
    void Dispose();

    engine::Event<> Drag;
    engine::Event<> Correct;
    engine::Event<> Mistake;
    engine::Event<> Complete;

    // For players and tests.
    int Columns() const noexcept { return static_cast<int>(_scrollItemsHolders.size()); }
    // The tile in the column's slot.
    ScrollItem& SlotTile(int column) const;
    const GalleryColumns& State() const { return *_state; }
    ScrollItemType Target() const noexcept { return CorrectWordDataHolder.ScrollItemType; }
    // Whether the column's scroll is at rest.
    bool IsResting(int column) const;

protected:
    void OnDestroyed() override;

private:
    // The level's state and rows, the rows' pictures read ahead; no picture cut yet.
    void Prepare(engine::Handle<GamePartHost> host, WordDataHolder target, std::vector<WordDataHolder> words,
                 int givenColumns);
    // Cuts the row's picture into its tiles, one in each column.
    void CutRow(size_t row);
    void Subscribe();
    void Unsubscribe();
    void OnScrollStopped(int column);
    void StepColumn(int column, bool forward);
    engine::Task<> HandleScrollCompletionAsync(int column, std::shared_ptr<bool> cancelled);
    engine::Task<> SpinColumnAsync(int column, int tiles);
    std::vector<ScrollItemType> SlotPictures() const;
    float SlotLine(int column) const;
    ScrollItem* FirstWrongSlotTile() const;

    std::optional<GalleryColumns> _state;
    // Decoys first, the target last, as the columns' tiles from the top.
    std::vector<WordDataHolder> _rows;
    engine::Ref<engine::Sequence> _helperSwipeSequence;
    engine::Ref<engine::Tweener> _slotPulsationSequence;
    std::shared_ptr<bool> _scrollCompletionCancelled;
    struct Listeners {
        engine::ListenerId drag = 0;
        engine::ListenerId stop = 0;
        engine::ListenerId next = 0;
        engine::ListenerId previous = 0;
    };
    std::vector<Listeners> _listeners;
    bool _disposed = false;
};

}  // namespace games::reading_gallery
