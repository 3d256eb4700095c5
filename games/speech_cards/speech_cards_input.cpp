/*
 * Turns finger events into dragging a word card to its slot, and raises events for a drag, a
 * click, a right drop and a wrong one. A touch on a card makes it the held card, drags move it,
 * and the release looks for a slot under it and compares words. The held card is the state the
 * handlers share: it outlives a release that finds no slot, until a cancellable wait sends the
 * card back to its start. Cards and slots hold their own looks, size and collider, and the
 * controller switches those colliders so that a card in motion can't be picked up.
 */
#include "games/speech_cards/speech_cards_input.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <algorithm>
#include <cctype>

namespace games::speech_cards {

namespace {

// Works byte by byte. The unsigned char parameter matters: std::tolower is undefined for the
// negative values a plain char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Null when the touch hit nothing, when the object is gone, or when it has no such component.
template <class T>
T* ComponentOf(const GameRaycastHit2D& hit) {
    auto* object = hit.Object.TryGet();
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void SpeechCard::Fields(engine::FieldTable<SpeechCard>& t) {
    t.Add("collider2D", &SpeechCard::_collider2D).Required();
    t.Add("outline", &SpeechCard::_outline);
    t.Add("background", &SpeechCard::_background);
    t.Add("icon", &SpeechCard::_icon);
    t.Add("text", &SpeechCard::_text);
}

// The collider's size is the card's base size, which SetText later measures against.
void SpeechCard::OnCreated() {
    if (auto* collider = _collider2D.TryGet()) _size = collider->Size();
}

void SpeechCard::SetColliderActive(bool active) {
    if (auto* collider = _collider2D.TryGet()) collider->SetEnabled(active);
}

bool SpeechCard::IsColliderActive() const { return _collider2D.IsAlive() && _collider2D->Enabled(); }

// Outline comes first here but second in SpeechCardReceiver::SetCardColors; both are vec4, so
// swapped arguments still compile.
void SpeechCard::SetCardColors(glm::vec4 outline, glm::vec4 background) {
    if (auto* renderer = _outline.TryGet()) renderer->SetColor(outline);
    if (auto* renderer = _background.TryGet()) renderer->SetColor(background);
}

// Picture and text exclude each other: showing one hides the other.
void SpeechCard::SetActiveIcon(bool active) {
    if (auto* icon = _icon.TryGet()) icon->Owner().SetActive(active);
    if (auto* text = _text.TryGet()) text->Owner().SetActive(!active);
}

void SpeechCard::SetIcon(engine::Ref<engine::Sprite> sprite) {
    SetActiveIcon(true);
    if (auto* icon = _icon.TryGet()) icon->sprite = std::move(sprite);
    // A non-zero start size means SetText ran before and may have widened the card, so a picture
    // gets the original size back.
    if (_startSizeDelta != glm::vec2(0)) Resize(_startSizeDelta);
}

void SpeechCard::DropIcon() {
    if (auto* icon = _icon.TryGet()) icon->sprite = {};
}

void SpeechCard::SetText(const std::string& text) {
    SetActiveIcon(false);
    auto* label = _text.TryGet();
    if (!label) return;
    label->Label().SetText(text);
    // Recorded once, at the first text, so later words are fitted to the original size and not to
    // a widened one. With a start width of 2, a word needing 3 gives 3, and a next one needing 1.5
    // gives 2 again.
    if (_startSizeDelta == glm::vec2(0)) _startSizeDelta = _size;
    const float needed = label->Label().PreferredSize(0).x * label->unitsPerPixel + 2 * TextMargin;
    Resize({std::max(_startSizeDelta.x, needed), _startSizeDelta.y});
}

// Collider, outline and background change together, so the touch area matches what is drawn.
void SpeechCard::Resize(glm::vec2 size) {
    _size = size;
    if (auto* collider = _collider2D.TryGet()) collider->SetSize(size);
    for (auto* renderer : {_outline.TryGet(), _background.TryGet()})
        if (renderer) renderer->style.size = size;
}

void SpeechCardReceiver::Fields(engine::FieldTable<SpeechCardReceiver>& t) {
    t.Add("collider2D", &SpeechCardReceiver::_collider2D).Required();
    t.Add("outline", &SpeechCardReceiver::_outline);
    t.Add("background", &SpeechCardReceiver::_background);
}

// Case is ignored on both sides, so "Dog" fits a slot waiting for "dog".
bool SpeechCardReceiver::CheckIsCorrectWord(const std::string& word) const { return Lower(word) == Lower(_wordToFind); }

void SpeechCardReceiver::SetActiveCollider(bool active) {
    if (auto* collider = _collider2D.TryGet()) collider->SetEnabled(active);
}

void SpeechCardReceiver::SetCardColors(glm::vec4 background, glm::vec4 outline) {
    if (auto* renderer = _background.TryGet()) renderer->SetColor(background);
    if (auto* renderer = _outline.TryGet()) renderer->SetColor(outline);
}

// Without a live renderer the result is transparent black.
glm::vec4 SpeechCardReceiver::BackgroundColor() const {
    return _background.IsAlive() ? _background->Color() : glm::vec4(0);
}

glm::vec4 SpeechCardReceiver::OutlineColor() const { return _outline.IsAlive() ? _outline->Color() : glm::vec4(0); }

SpeechCardsInputController::SpeechCardsInputController(engine::Ref<engine::TaskScope> scope,
                                                       std::shared_ptr<IGamePlayInput> input,
                                                       engine::Handle<GameHints> hints)
    : engine::ScopedObject(std::move(scope)), _gamePlayInput(std::move(input)), _helpersManager(std::move(hints)) {
    _down = _gamePlayInput->FingerDown().Add(this, &SpeechCardsInputController::OnFingerDown);
    _up = _gamePlayInput->FingerUp().Add(this, &SpeechCardsInputController::OnFingerUp);
    _dragId = _gamePlayInput->Drag().Add(this, &SpeechCardsInputController::OnDrag);
    _click = _gamePlayInput->Click().Add(this, &SpeechCardsInputController::OnClick);
}

SpeechCardsInputController::~SpeechCardsInputController() { Unsubscribe(); }

void SpeechCardsInputController::SetActive(bool active) {
    _gamePlayInput->SetIsLock(!active);
    if (active) return;
    // Blocked touches lift no finger: a card held then, or on its way back, is at its start at once
    // and taking touches, rather than left held where the finger was (the first-launch tutorial
    // blocks them and takes the first card).
    CancelTimeOut();
    ReturnToStart();
    // ReturnToStart has just switched the collider off and begun the move; completing the tween
    // puts the card at its start and runs the callback that switches the collider on. Hence this
    // order.
    foundation::TweenExtensions::KillIfPlaying(_returnTween, true);
}

void SpeechCardsInputController::Unsubscribe() {
    if (!_gamePlayInput) return;
    _gamePlayInput->FingerDown().Remove(_down);
    _gamePlayInput->FingerUp().Remove(_up);
    _gamePlayInput->Drag().Remove(_dragId);
    _gamePlayInput->Click().Remove(_click);
    _down = _up = _dragId = _click = 0;
}

void SpeechCardsInputController::Dispose() {
    // A returning card gets its collider back.
    foundation::TweenExtensions::KillIfPlaying(_returnTween, true);
    Unsubscribe();
    CancelTimeOut();
}

// Cancelling doesn't wake the waiting coroutine; it finds its token cancelled when its delay ends.
void SpeechCardsInputController::CancelTimeOut() {
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource.reset();
}

void SpeechCardsInputController::OnFingerDown(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    if (auto* hints = _helpersManager.TryGet()) hints->Reset(HintTrigger::Idle);
    auto* card = ComponentOf<SpeechCard>(hit2D);
    if (!card) return;
    // A card still held from an earlier release goes back when another is touched; touching the
    // same card simply resumes its drag.
    if (_draggedSpeechCard && _draggedSpeechCard.TryGet() != card) ReturnToStart();
    // Otherwise the wait begun by the last release would pull the card away in the middle of the
    // new drag.
    CancelTimeOut();
    _draggedSpeechCard = card;
    card->Owner().SetAsLastSibling();
}

void SpeechCardsInputController::OnDrag(float, GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
    auto* card = _draggedSpeechCard.TryGet();
    if (!card) return;
    _drag.Raise();
    // The card's centre jumps to the ray's origin, at z 0; where on the card the finger landed is
    // not kept.
    card->GetTransform().SetPosition({ray.origin.x, ray.origin.y, 0});
}

void SpeechCardsInputController::OnFingerUp(GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
    auto* card = _draggedSpeechCard.TryGet();
    if (!card) return;
    if (auto* hints = _helpersManager.TryGet()) hints->Reset(HintTrigger::Idle);
    const glm::vec2 at = card->GetTransform().Position();
    // The search is centred on the card, not the finger. The first slot found decides the drop,
    // right or wrong.
    for (auto* collider : engine::PhysicsWorld::Current().OverlapBox(at, {1, 1})) {
        auto* slot = collider->Owner().GetComponent<SpeechCardReceiver>();
        if (!slot) continue;
        // Let go before any event is raised, so further drags don't move the card. After a wrong
        // drop the controller leaves it where it is; sending it back is up to the listeners.
        _draggedSpeechCard = {};
        if (!slot->CheckIsCorrectWord(card->WordToFind)) {
            _wrongCardPlaced.Raise(card);
            return;
        }
        // Both colliders go off before the tweens start, so the card can't be grabbed on its way
        // and the slot can't take a second one.
        slot->SetActiveCollider(false);
        card->SetColliderActive(false);
        auto& transform = card->GetTransform();
        engine::DoScale(transform, 1.0f, PlaceSeconds);
        auto move = engine::DoMove(transform, slot->GetTransform().Position(), PlaceSeconds);
        engine::Handle<SpeechCardsInputController> self(this);
        engine::Handle<SpeechCard> placed(card);
        engine::Handle<SpeechCardReceiver> receiver(slot);
        // The tween may outlast these objects, hence the handles. The slot is hidden after the
        // event, so listeners still find it active, and it is hidden even if the controller or
        // card is gone.
        move->OnComplete([self, placed, receiver] {
            if (auto* controller = self.TryGet(); controller && placed.IsAlive())
                controller->_rightCardPlaced.Raise(placed.TryGet());
            if (auto* live = receiver.TryGet()) live->Owner().SetActive(false);
        });
        return;
    }
    // One grace second runs at a time: a release after a drag from elsewhere starts it afresh.
    CancelTimeOut();
    _cancellationTokenSource.emplace();
    foundation::FrameTaskExtensions::Run(EndDragTimeOutAsync(_cancellationTokenSource->Token()));
}

engine::Task<> SpeechCardsInputController::EndDragTimeOutAsync(engine::CancellationToken token) {
    co_await engine::Delay(EndDragTimeOut);
    // The delay runs to its end even when cancelled, so this check is what spares a card that was
    // picked up again.
    if (token.IsCancelled()) co_return;
    ReturnToStart();
}

void SpeechCardsInputController::ReturnToStart() {
    auto* card = _draggedSpeechCard.TryGet();
    if (!card) return;
    // Untouchable until the move completes, so a new drag can't fight the tween over its position.
    card->SetColliderActive(false);
    engine::Handle<SpeechCard> returning(card);
    _returnTween = foundation::TweenExtensions::DoMoveWithSpeed(
        card->GetTransform(), {card->StartPosition.x, card->StartPosition.y, 0}, ReturnSpeed);
    _returnTween->OnComplete([returning] {
        if (auto* live = returning.TryGet()) live->SetColliderActive(true);
    });
    _draggedSpeechCard = {};
}

// Only reports the card; picking up and dropping stay with the down and up handlers.
void SpeechCardsInputController::OnClick(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    if (auto* card = ComponentOf<SpeechCard>(hit2D)) _clickedOnCard.Raise(card);
}

}  // namespace games::speech_cards
