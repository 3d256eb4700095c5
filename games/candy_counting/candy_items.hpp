#pragma once
// The candy counting play field: the candy holders the child taps, each a small world-space grid
// of candies, the candies themselves and their pool.
//
// A holder is emptied and filled at every level; its candies pop in one after another at a rising
// pitch, pulse to invite a choice, fade when the holder was wrong (its collider goes off for the
// rest of the level), and, for the right holder, merge into one candy that flies into the
// monster's mouth.

#include "core/audio/audio_controller.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/collections/random_list.hpp"
#include "foundation/pools/pools.hpp"
#include "games/candy_counting/candy_counting_enums.hpp"
#include "games/elements/layout/grid.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/input/touch_controllers.hpp"
#include "services/localization/language.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace games::candy_counting {

// A scene item a pool hands out: it goes back under the parent it had when it was made.
class PoolableItem : public engine::Component, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<PoolableItem>& t);

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override;
    void ResetPoolItem() override;

    // Shows or hides the item, opaque white again (which undoes a fade).
    void Enable(bool enabled);
    // Hands the item back to its pool.
    void Destroy() { _onReturnToPool.Raise(this); }
    engine::SpriteRenderer& SpriteRenderer() const { return *_spriteRenderer; }

protected:
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;

private:
    engine::Handle<engine::SceneObject> _baseParent;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

// A marker of what the child can choose; the candy holder is the only kind.
class IChoiceItem {
public:
    virtual ~IChoiceItem() = default;
};

class CandyBehaviour final : public PoolableItem, public layout::IGridable {
public:
    static void Fields(engine::FieldTable<CandyBehaviour>& t);

    // Shows the picture at its own size; DeltaSize becomes the scale at which its longer side
    // measures one unit.
    void SetSprite(engine::Ref<engine::Sprite> sprite);
    float DeltaSize() const noexcept { return _deltaSize; }

    // The local scale's x and y; a size is a scale of DeltaSize, so a candy given a grid cell's
    // size fills the cell with its longer side.
    glm::vec2 Size() const override;
    void SetSize(glm::vec2 size) override;
    glm::vec2 Position() const override;
    void SetPosition(glm::vec2 position) override;
    void SetParent(engine::SceneObject* parent) override;

private:
    float _deltaSize = 1;
};

class CandyChoiseItem final : public PoolableItem, public IClickable, public IChoiceItem {
public:
    static constexpr float PitchStep = 0.05f;
    static constexpr float HighlightAlpha = 0.9f;
    static constexpr int MergedCandySortingOrder = 10;
    static constexpr float MergedGrowth = 1.3f;
    static constexpr float MergedHold = 1;
    static constexpr float FlightShrink = 0.6f;
    static constexpr float InMouthWait = 0.5f;
    static constexpr float InMouthShrink = 1;
    static constexpr int PulseLoops = 3;

    static void Fields(engine::FieldTable<CandyChoiseItem>& t);

    // Authored (seconds and factors).
    float startLevelAnimationDuration = 1.2f;
    float scaleDuration = 0.2f;
    float scaleModificator = 1.2f;
    float endLevelMoveDuration = 0.5f;
    float endLevelScaleDuration = 0.4f;
    float endGameScaleModificator = 1.5f;
    float endGameFlyTime = 0.7f;
    float highlightTime = 0.3f;
    glm::vec4 highliterColor{1, 0.95f, 0.6f, 1};

    void InitializeItem() override;
    void ResetPoolItem() override;

    // A tap on a holder is judged by the game's touch controller, not by the holder.
    bool IsClickable() const override { return false; }
    void OnTapDown() override {}
    void OnTapUp() override {}

    void InitializeAudio(engine::Handle<core::audio::AudioController> audio, services::localization::Language language);
    // Places the candies in the grid at size 0, keyed by their count.
    void AddVariableItems(const std::vector<engine::Handle<CandyBehaviour>>& candies, int count);
    // Hands every candy back to the pool and empties the grid.
    void RemoveVariableItems();

    // The fill: the candies pop one after another; not started.
    engine::Ref<engine::Sequence> GetStartLevelSequence();
    // Three swells of the candies; the hint plays the same.
    void PlayStartScaleSequence();
    void DoHelpSequence() { PlayStartScaleSequence(); }
    // A wrong choice: the collider goes off, a voice says try again; the returned fade is started.
    engine::Ref<engine::Sequence> GetWrongClickSequence();
    // Another holder was right: the candies fade.
    void StartEndGameSequence();
    // The candies merge at the centre, and the merged candy flies into the mouth: `flyToMouth` as
    // it leaves, `complete` as it arrives.
    engine::Task<> StartWinGameSequenceAsync(glm::vec2 mouthPosition, engine::Handle<engine::ParticleSystem> particles,
                                             std::function<void()> flyToMouth, std::function<void()> complete);
    void SendItemToCharacter(glm::vec2 mouthPosition, std::function<void()> flyToMouth, std::function<void()> complete);
    engine::Ref<engine::Sequence> ScaleSequence(glm::vec2 size, float duration);

    int SavedKey() const noexcept { return _savedKey; }
    glm::vec2 CentrePosition() const noexcept { return _centrePosition; }
    layout::WorldSpaceGrid& Grid() const { return *_grid; }
    engine::BoxCollider2D& Collider() const { return *_collider2D; }
    const std::vector<engine::Handle<CandyBehaviour>>& Items() const noexcept { return _items; }

protected:
    void OnDestroyed() override;

private:
    engine::Ref<engine::Sequence> FadeCandies();
    // Shapes the grid for the count, centred in the holder, and places the candies in it; a last
    // row that is not full is centred under the others.
    void LayOutCandies();

    engine::Handle<layout::WorldSpaceGrid> _grid;
    engine::Handle<engine::BoxCollider2D> _collider2D;
    engine::Handle<engine::SpriteRenderer> _highlighter;

    std::vector<engine::Handle<CandyBehaviour>> _items;
    // The grid's authored columns and rows: the most candies a holder shows.
    glm::ivec2 _mostCells{0};
    int _savedKey = 0;
    glm::vec2 _centrePosition{0};
    engine::Ref<engine::Sequence> _startScaleSequence;
    std::vector<engine::Ref<engine::Tween>> _tweens;
    engine::Handle<core::audio::AudioController> _audioController;
    services::localization::Language _language = services::localization::Language::English;
    std::optional<foundation::RandomList<CandyCountingAudioEnum>> _wrongTypeSounds;
    HeldSound _wrongAudioStream;
};

// The columns and rows a holder lays `count` candies out in, at most `most` of each: as few rows
// as hold them, the candies spread evenly over the rows (four stand two by two, five three over two).
glm::ivec2 CandyGridShape(int count, glm::ivec2 most);

// The candies' pool.
class CandyFactory final {
public:
    CandyFactory(const foundation::BasePoolTask& task, engine::SceneObject& container);

    // A free candy showing the sprite; empty, with an error logged, when the pool's item is no candy.
    engine::Handle<CandyBehaviour> CreateItem(const engine::Ref<engine::Sprite>& sprite);
    std::vector<engine::Handle<CandyBehaviour>> CreateItems(const engine::Ref<engine::Sprite>& sprite, int count);

private:
    std::unique_ptr<foundation::PoolFactory> _poolFactory;
};

}  // namespace games::candy_counting
