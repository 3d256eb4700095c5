#pragma once
// The sentence cards' touches: a card is picked up, dragged under the finger and dropped; a drop
// on its own slot puts it there, on another slot is a mistake, and away from every slot the card
// stays held for a grace second and then glides back to its start. Taps on a card are reported.

#include "engine/core/event.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <string>

namespace games::speech_cards {

// A card the child drags back into its sentence: a picture, or the written word, on a coloured
// card with an outline. A written word wider than the card widens it.
class SpeechCard final : public engine::Component {
public:
    // Room between a written word and the card's edges, in units.
    static constexpr float TextMargin = 0.25f;

    static void Fields(engine::FieldTable<SpeechCard>& t);

    void SetStartPosition(glm::vec2 position) {
        StartPosition = position;
        IsPlaced = false;
    }
    void SetWordToFind(std::string word) { WordToFind = std::move(word); }
    void SetCollider(engine::BoxCollider2D& collider) { _collider2D = &collider; }
    void SetColliderActive(bool active);
    bool IsColliderActive() const;
    void SetPlaced(bool placed) { IsPlaced = placed; }

    void SetCardColors(glm::vec4 outline, glm::vec4 background);
    // The picture shows and the text hides; the card has its first size again.
    void SetIcon(engine::Ref<engine::Sprite> sprite);
    // Lets the picture go, so that the pack frees it once no card shows it.
    void DropIcon();
    void SetActiveIcon(bool active);
    // The written word shows and the picture hides.
    void SetText(const std::string& text);
    glm::vec2 Size() const { return _size; }

    std::string WordToFind;
    glm::vec2 StartPosition{0};
    bool IsPlaced = false;

protected:
    void OnCreated() override;

private:
    void Resize(glm::vec2 size);

    engine::Handle<engine::BoxCollider2D> _collider2D;
    engine::Handle<engine::SpriteRenderer> _outline;
    engine::Handle<engine::SpriteRenderer> _background;
    engine::Handle<engine::SpriteRenderer> _icon;
    engine::Handle<engine::TextRenderer> _text;
    glm::vec2 _startSizeDelta{0};
    glm::vec2 _size{0};
};

// A slot of the sentence where one word goes.
class SpeechCardReceiver final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SpeechCardReceiver>& t);

    void SetCollider(engine::Collider& collider) { _collider2D = &collider; }
    void SetWordToFind(std::string word) { _wordToFind = std::move(word); }
    const std::string& WordToFind() const noexcept { return _wordToFind; }
    // The word is the slot's, ignoring case.
    bool CheckIsCorrectWord(const std::string& word) const;
    void SetActiveCollider(bool active);
    void SetCardColors(glm::vec4 background, glm::vec4 outline);
    glm::vec4 BackgroundColor() const;
    glm::vec4 OutlineColor() const;

private:
    engine::Handle<engine::Collider> _collider2D;
    engine::Handle<engine::SpriteRenderer> _outline;
    engine::Handle<engine::SpriteRenderer> _background;
    std::string _wordToFind;
};

class SpeechCardsInputController final : public engine::ScopedObject {
public:
    static constexpr float EndDragTimeOut = 1.0f;
    static constexpr float ReturnSpeed = 15;
    static constexpr float PlaceSeconds = 0.2f;

    SpeechCardsInputController(engine::Ref<engine::TaskScope> scope, std::shared_ptr<IGamePlayInput> input,
                               engine::Handle<GameHints> hints);
    ~SpeechCardsInputController() override;

    // Touches reach the cards or not (the first-launch tutorial blocks them); blocking them puts a
    // card held or gliding back at its start at once.
    void SetActive(bool active);
    void Dispose();

    engine::Event<>& Drag() { return _drag; }
    engine::Event<SpeechCard*>& RightCardPlaced() { return _rightCardPlaced; }
    engine::Event<SpeechCard*>& WrongCardPlaced() { return _wrongCardPlaced; }
    engine::Event<SpeechCard*>& ClickedOnCard() { return _clickedOnCard; }
    SpeechCard* DraggedCard() const { return _draggedSpeechCard.TryGet(); }

private:
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnDrag(float distance, GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnFingerUp(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnClick(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void ReturnToStart();
    engine::Task<> EndDragTimeOutAsync(engine::CancellationToken token);
    void CancelTimeOut();
    void Unsubscribe();

    std::shared_ptr<IGamePlayInput> _gamePlayInput;
    engine::Handle<GameHints> _helpersManager;
    engine::Handle<SpeechCard> _draggedSpeechCard;
    std::optional<engine::CancellationSource> _cancellationTokenSource;
    engine::Ref<engine::Tween> _returnTween;
    engine::ListenerId _down = 0, _up = 0, _dragId = 0, _click = 0;
    engine::Event<> _drag;
    engine::Event<SpeechCard*> _rightCardPlaced, _wrongCardPlaced, _clickedOnCard;
};

}  // namespace games::speech_cards
