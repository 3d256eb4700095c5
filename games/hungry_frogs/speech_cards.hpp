#pragma once
// The picture cards of the small frogs: a fixed row of places (holders), each keeping one pooled
// card for the level; the child picks a card up, drags it and drops it on a frog. The input
// controller turns the game's touches into pick-up, drag and drop.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elements/effects/particle_player.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/hungry_frogs/hungry_frogs_data.hpp"

#include <memory>
#include <string>
#include <vector>

namespace games::hungry_frogs {

class SmallFrogBehaviour;

class SpeechCard final : public engine::Component, public foundation::IPoolable {
public:
    static constexpr int BaseSortingOrder = 101;
    static constexpr int HighestSortingOrder = 151;
    static constexpr float PopSeconds = 0.5f;
    static constexpr float PopShakeStrength = 0.3f;

    static void Fields(engine::FieldTable<SpeechCard>& t);

    // Full size, idle, showing the record in the language; throws std::invalid_argument for a
    // record without a letter in it. The record is the level's own, which outlives the card's use.
    void SetData(const SpeechCardData& data, Language language, engine::Handle<effects::ParticlePlayer> particles,
                 engine::Handle<GamePartHost> host);
    void ChangeCardAppearance(const SpeechCardData& data);
    void ChangeInteractionStatus(SpeechCardPlayerInteractionStatus status) noexcept { _status = status; }
    SpeechCardPlayerInteractionStatus InteractionStatus() const noexcept { return _status; }
    void SetColliderActive(bool active);
    bool IsColliderActive() const;
    void SetHighestSortingOrder(bool highest);
    int SortingOrder() const;
    // Shrinks and shakes the card away, then bursts it.
    void PlayHideAnimation();

    const SpeechCardData& Data() const { return *_data; }
    const std::string& CurrentLetter() const noexcept { return _currentLetter; }

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override {}
    void ResetPoolItem() override;
    void ReturnToPool() { _onReturnToPool.Raise(this); }

private:
    void OnPopped();

    engine::Handle<engine::SpriteRenderer> _image;
    engine::Handle<engine::SpriteRenderer> _background;
    engine::Handle<engine::SpriteRenderer> _imageBackground;
    engine::Handle<engine::BoxCollider2D> _collider;

    engine::Handle<effects::ParticlePlayer> _particlePlayer;
    engine::Handle<GamePartHost> _host;
    const SpeechCardData* _data = nullptr;
    Language _language = Language::English;
    engine::Ref<engine::Tween> _hideAnimationSequence;
    SpeechCardPlayerInteractionStatus _status = SpeechCardPlayerInteractionStatus::Idle;
    std::string _currentLetter;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

// A place of the row and the card that belongs to it for the level.
struct SpeechCardHolderData {
    bool IsEmpty = true;
    engine::Handle<engine::SceneObject> SpeechCardHolder;
    engine::Handle<SpeechCard> Card;
    static void Fields(engine::FieldTable<SpeechCardHolderData>& t);
    void Initialize(SpeechCard& card) {
        Card = &card;
        IsEmpty = false;
    }
};

class SpeechCardsFactory final {
public:
    SpeechCardsFactory(engine::SceneObject& prefab, engine::SceneObject& container);
    // A free card at (x, y, 0) showing the record; throws std::logic_error when the template is no
    // card.
    SpeechCard& CreateSpeechCard(glm::vec2 position, const SpeechCardData& data, Language language,
                                 engine::Handle<GamePartHost> host, engine::Handle<effects::ParticlePlayer> particles);
    void ReleaseAllCards();

private:
    foundation::PoolFactory _factory;
};

class SpeechCardsController final : public engine::Component {
public:
    static constexpr float GrowSeconds = 0.5f;
    static constexpr float ShowStaggerSeconds = 0.3f;
    static constexpr float ReturnDelaySeconds = 1.2f;
    static constexpr float ReturnGrowSeconds = 0.7f;
    static constexpr float ReturnJumpStart = 0.3f;
    static constexpr float ReturnJumpSeconds = 0.5f;
    static constexpr float ReturnJumpPower = 5;

    static void Fields(engine::FieldTable<SpeechCardsController>& t);

    void Initialize(engine::Handle<GamePartHost> host);
    // Deals a card of one of the letters to every holder and grows them in one after another. The
    // letters are the part's list, which loses a letter as its frog leaves; the level's records are
    // dealt by reference and left as they are.
    void StartGameplay(const SpeechCardsData& data, Language language,
                       std::shared_ptr<std::vector<std::string>> letters);
    // After `delay` seconds the card's holder gets a card of a letter still wanted; nothing once no
    // letter is wanted.
    engine::Task<> ShowNextCardAsync(float delay, engine::Handle<SpeechCard> card);
    // Sends the card back to its holder after a moment.
    engine::Task<> ReturnCardToStartPlaceAsync(engine::Handle<SpeechCard> card);
    void SetSpeechCardEmpty(const SpeechCard& card);
    void AddLetterToHide(const std::string& letter);
    // The card of a random holder that is not empty; null when all are.
    SpeechCard* GetRandomSpeechCard() const;
    SpeechCard* FirstSpeechCard() const;
    void HideCards();
    void Reset();

    const std::vector<SpeechCardHolderData>& Holders() const noexcept { return _speechCardHoldersData; }

protected:
    void OnDestroyed() override;

private:
    SpeechCardHolderData* HolderOf(const SpeechCard& card);
    engine::Task<> ShowCardsAsync();

    engine::Handle<SpeechCard> _speechCardPrefab;
    std::vector<SpeechCardHolderData> _speechCardHoldersData;
    engine::Handle<effects::ParticlePlayer> _particlePlayer;

    engine::Handle<GamePartHost> _host;
    std::unique_ptr<SpeechCardsFactory> _speechCardsFactory;
    std::shared_ptr<std::vector<std::string>> _lettersToFind;
    std::vector<const SpeechCardData*> _correctSpeechCards;
    // Counts the deals, so that a refill asked for in one level never touches the next.
    int _deal = 0;
    Language _language = Language::English;
};

// Pick-up, drag and drop of cards from the game's touches. A press must last MinimalTimeForDrag
// before it moves a card; a card dropped away from every frog pops after EndDragTimeOut unless it
// is touched again first. A card that was pressed but never dragged is left in its holder.
class SpeechCardsInputController final : public engine::ScopedObject {
public:
    static constexpr float EndDragTimeOut = 1.0f;
    static constexpr float MinimalTimeForDragDetection = 0.2f;
    static constexpr glm::vec2 DropBox{1, 1};

    SpeechCardsInputController(engine::Ref<engine::TaskScope> scope, engine::Handle<GamePartHost> host);
    ~SpeechCardsInputController() override;

    // Inactive locks every touch of the game.
    void SetActive(bool active);
    bool IsActive() const;
    void Dispose();

    engine::Event<SpeechCard*>& DragStarted() noexcept { return _dragStarted; }
    engine::Event<SpeechCard*>& DragEnded() noexcept { return _dragEnded; }
    // The card went to a frog, which judged it.
    engine::Event<SpeechCard*, SmallFrogBehaviour*>& CardPlaced() noexcept { return _cardPlaced; }
    // A card dropped away from the frogs burst: its holder wants another.
    engine::Event<SpeechCard*>& CardPopped() noexcept { return _cardPopped; }
    SpeechCard* DraggedCard() const { return _draggedSpeechCard.TryGet(); }

private:
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnDrag(float distance, GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnFingerUp(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    engine::Task<> DragTimeOutAsync();
    void HideSpeechCard();
    static double Now();

    engine::Handle<GamePartHost> _host;
    engine::Handle<SpeechCard> _draggedSpeechCard;
    // The pop of a card dropped away from the frogs, while it waits.
    engine::Task<> _pendingPop;
    double _startDragTime = 0;
    bool _isDragging = false;
    bool _dragStartRaised = false;
    engine::ListenerId _downListener = 0;
    engine::ListenerId _dragListener = 0;
    engine::ListenerId _upListener = 0;
    engine::Event<SpeechCard*> _dragStarted;
    engine::Event<SpeechCard*> _dragEnded;
    engine::Event<SpeechCard*, SmallFrogBehaviour*> _cardPlaced;
    engine::Event<SpeechCard*> _cardPopped;
};

}  // namespace games::hungry_frogs
