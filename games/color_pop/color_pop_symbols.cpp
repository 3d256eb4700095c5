/*
 * Runs the drag-and-match play of one picture. CreateSymbols makes receivers and tiles, then
 * finger events drive one selected tile: down picks it up, drag moves it and looks for a receiver
 * under it, up starts a delayed return. A match takes both out of the lists of unmatched symbols
 * before the tile flies, then closes up the row and raises SymbolPlaced. The selected tile and the
 * pending return are shared by the input handlers and the tasks, so each path that ends a hold has
 * to settle both.
 */
#include "games/color_pop/color_pop_symbols.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/common/utf8.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/game/held_sound.hpp"
#include "services/audio/audio_stream.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace games::color_pop {

// --- SymbolReceiver

void SymbolReceiver::Fields(engine::FieldTable<SymbolReceiver>& t) { t.Add("text", &SymbolReceiver::_text).Required(); }

void SymbolReceiver::Initialize(const std::string& letter, glm::vec4 color) {
    _letter = letter;
    auto& label = _text->Label();
    label.SetText(letter);
    // The settings are read, given the new colour and written back, so the label's other settings
    // stay as authored.
    auto settings = label.Settings();
    settings.color = color;
    label.SetSettings(settings);
}

engine::Transform& SymbolReceiver::LetterTransform() const { return _text->GetTransform(); }

// Compares the squared length of the scale: full size gives 3, and a uniform scale counts as
// hidden below about 0.0058. A letter that is growing or shrinking therefore counts as shown for
// nearly the whole tween.
bool SymbolReceiver::TextHidden() const {
    glm::vec3 scale = LetterTransform().LocalScale();
    return glm::dot(scale, scale) < HiddenScaleSquared;
}

void SymbolReceiver::Show(float seconds) { ScaleLetter(1, seconds); }
void SymbolReceiver::Hide(float seconds) { ScaleLetter(0, seconds); }

// The running tween is stopped first, or a show and a hide would both write the scale. With zero
// or negative seconds the scale is set at once and no tween is kept.
void SymbolReceiver::ScaleLetter(float scale, float seconds) {
    if (_currentTween) _currentTween->Kill(false);
    _currentTween = {};
    auto& letter = LetterTransform();
    if (seconds <= 0) {
        letter.SetLocalScale(glm::vec3(scale));
        return;
    }
    _currentTween = engine::DoScale(letter, glm::vec3(scale), seconds);
}

// --- SymbolHolder

void SymbolHolder::Fields(engine::FieldTable<SymbolHolder>& t) {
    t.Add("rectangle", &SymbolHolder::_rectangle).Required();
    t.Add("text", &SymbolHolder::_text).Required();
    t.Add("collider2D", &SymbolHolder::_collider2D).Required();
}

// Remembers the authored orders. SetDragged adds its rise to these and not to the current ones, so
// picking a tile up repeatedly does not lift it higher each time.
void SymbolHolder::OnCreated() {
    _rectangleStartSortingOrder = _rectangle->SortingOrder();
    _textStartSortingOrder = _text->SortingOrder();
}

void SymbolHolder::Initialize(const std::string& letter, glm::vec4 background, LettersAlternative audioKey,
                              engine::Handle<GamePartHost> host) {
    _letter = letter;
    _audioKey = audioKey;
    _host = host;
    _text->Label().SetText(letter);
    _rectangle->SetColor(background);
}

void SymbolHolder::KillAnimation(bool complete) {
    if (_animationSequence) _animationSequence->Kill(complete);
    _animationSequence = {};
}

bool SymbolHolder::IsAnimating() const { return _animationSequence && _animationSequence->IsActive(); }

void SymbolHolder::RestoreSortingOrders() {
    _rectangle->SetSortingOrder(_rectangleStartSortingOrder);
    _text->SetSortingOrder(_textStartSortingOrder);
}

void SymbolHolder::SetDragged() {
    _rectangle->SetSortingOrder(_rectangleStartSortingOrder + DraggedOrderRise);
    _text->SetSortingOrder(_textStartSortingOrder + DraggedOrderRise);
    KillAnimation(false);
    _animationSequence = engine::DoScale(GetTransform(), glm::vec3(DraggedScale), DraggedSeconds);
    _animationSequence->SetTarget(Owner());
    // The sound of an earlier hold ends before the new one starts. A tile whose key is None stays
    // silent.
    StopLetterSound();
    if (_host && _audioKey != LettersAlternative::None) {
        _audioStream = _host->PlayVoice(_audioKey);
        // Looping is set only on a sound that is really playing, as the voice may be unavailable.
        if (_audioStream.IsPlaying()) _audioStream->SetLoop(true);
    }
}

void SymbolHolder::ReturnToStartPosition() {
    SetColliderEnabled(false);
    KillAnimation(false);
    auto& transform = GetTransform();
    auto sequence = engine::New<engine::Sequence>();
    // The shake takes 0.5 seconds, then the flight and the scaling run together for another 0.5.
    // With the one-second wait after the finger lifts, a tile is back about two seconds after it
    // was let go.
    sequence
        ->Append(engine::DoShakePosition(transform, glm::vec3(ShakeStrength, ShakeStrength, 0), ShakeSeconds,
                                         ShakeVibrato, ShakeRandomness))
        .Append(engine::DoMove(transform, glm::vec3(_startPosition, 0), ReturnSeconds))
        .Join(engine::DoScale(transform, glm::vec3(RowScale), ReturnSeconds));
    engine::Handle<SymbolHolder> self(this);
    // Runs when the return ends and also when it is killed, so a return cut short does not leave
    // the tile untouchable or drawn above its neighbours. The handle covers a tile destroyed in
    // the meantime.
    auto settle = [self] {
        if (!self) return;
        self->SetColliderEnabled(true);
        self->RestoreSortingOrders();
    };
    sequence->OnComplete(settle);
    sequence->OnKill(settle);
    sequence->SetTarget(Owner());
    _animationSequence = sequence;
    StopLetterSound();
}

void SymbolHolder::Hide() {
    // The kill comes before the collider is switched off: ending a return early runs its settle
    // step, which switches the collider on again.
    KillAnimation(false);
    SetColliderEnabled(false);
    _animationSequence = engine::DoScale(GetTransform(), glm::vec3(0), HideSeconds);
    _animationSequence->SetTarget(Owner());
    StopLetterSound();
}

void SymbolHolder::StopLetterSound() { _audioStream.Stop(); }

void SymbolHolder::SetColliderEnabled(bool enabled) {
    if (_collider2D) _collider2D->SetEnabled(enabled);
}

bool SymbolHolder::IsColliderEnabled() const { return _collider2D && _collider2D->Enabled(); }

// Stops the tween that still moves this transform and the letter sound, which loops and would not
// end by itself.
void SymbolHolder::OnDestroyed() {
    KillAnimation(false);
    StopLetterSound();
}

// --- SymbolsController

void SymbolsController::Fields(engine::FieldTable<SymbolsController>& t) {
    t.Add("symbolReceiverPrefab", &SymbolsController::_symbolReceiverPrefab).Required();
    t.Add("symbolHolderPrefab", &SymbolsController::_symbolHolderPrefab).Required();
    t.Add("symbolReceiverPositions", &SymbolsController::_symbolReceiverPositions).Required();
    t.Add("symbolsHolderReceiverHorizontalLayout", &SymbolsController::_symbolsHolderReceiverHorizontalLayout)
        .Required();
    t.Add("receiverSymbolLayerMask", &SymbolsController::_receiverSymbolLayerMask);
}

std::vector<glm::vec2> SymbolsController::SymbolReceiverPositions() const {
    std::vector<glm::vec2> positions;
    positions.reserve(_symbolReceiverPositions.size());
    for (const auto& position : _symbolReceiverPositions)
        positions.emplace_back(glm::vec2(position->GetTransform().Position()));
    return positions;
}

// Builds the symbols before listening to input, so no touch arrives while the lists are half
// filled. The caller's letters are left in shuffled order.
void SymbolsController::Initialize(int count, glm::vec4 color, std::vector<LetterData>& letters,
                                   engine::Handle<GamePartHost> host) {
    _host = host;
    _language = host->GameLanguage();
    _symbolReceivers.clear();
    _symbolHolders.clear();
    _allReceivers.clear();
    CreateSymbols(count, color, letters);
    auto& input = _host->Input();
    input.FingerDown().Add(this, &SymbolsController::OnFingerDown);
    input.FingerUp().Add(this, &SymbolsController::OnFingerUp);
    input.Drag().Add(this, &SymbolsController::OnDrag);
    _subscribed = true;
}

// Makes the receivers in the order of the letters, then shuffles and makes the tiles. With C, A, T
// and a count of 3, the receivers show C, A, T by place and the row holds the same three in random
// order. A count below 1 makes nothing but still shuffles the letters.
void SymbolsController::CreateSymbols(int count, glm::vec4 color, std::vector<LetterData>& letters) {
    if (count < 1) {
        foundation::ListExtensions::Shuffle(letters);
        return;
    }
    // Checked before anything is cloned, so a failure leaves no half-made picture.
    if (static_cast<int>(letters.size()) < count || SymbolsCount() < count)
        throw std::invalid_argument("The picture has more letter places than letters to show");
    for (int index = 0; index < count; ++index) {
        auto& parent = *_symbolReceiverPositions[static_cast<size_t>(index)];
        auto& copy = engine::CloneSceneObject(_symbolReceiverPrefab->Owner(), &parent);
        copy.GetTransform().SetLocalPosition(_symbolReceiverPrefab->GetTransform().LocalPosition());
        copy.SetActive(true);
        auto* receiver = copy.GetComponent<SymbolReceiver>();
        receiver->Initialize(letters[static_cast<size_t>(index)].Letter, color);
        // Hidden at once; ShowSymbolReceiver brings the letter in later.
        receiver->Hide(0);
        _symbolReceivers.emplace_back(receiver);
        // This list keeps matched receivers too, so an index into it stays equal to the letter's
        // place while _symbolReceivers shrinks.
        _allReceivers.emplace_back(receiver);
    }
    foundation::ListExtensions::Shuffle(letters);
    auto& row = _symbolsHolderReceiverHorizontalLayout->Owner();
    for (int index = 0; index < count; ++index) {
        auto& copy = engine::CloneSceneObject(_symbolHolderPrefab->Owner(), &row);
        copy.SetActive(true);
        auto* holder = copy.GetComponent<SymbolHolder>();
        const std::string& letter = letters[static_cast<size_t>(index)].Letter;
        LettersAlternative audioKey = LettersAlternative::None;
        // The sound is chosen by the first code point of the text; an empty text leaves the key at
        // None.
        if (auto codePoints = foundation::DecodeUtf8(letter); !codePoints.empty())
            audioKey = SymbolsAudioExtensions::ToAlternativeAudioEnum(
                SymbolsAudioExtensions::ToLetterAudioEnum(codePoints.front(), _language));
        holder->Initialize(letter, color, audioKey, _host);
        // Starts at nothing, ready for ShowSymbolHolders to grow it.
        copy.GetTransform().SetLocalScale(glm::vec3(0));
        _symbolHolders.emplace_back(holder);
    }
    LayOutRow();
}

// The row closes up around what is left; every tile's place to go back to follows it, and a tile in
// the child's hand stays where the finger holds it.
void SymbolsController::LayOutRow() {
    // The layout moves the tiles, so the positions of the held tile and of those in motion are
    // saved before it runs.
    auto* held = _selectedSymbol.TryGet();
    glm::vec3 heldAt = held ? held->GetTransform().Position() : glm::vec3(0);
    std::vector<std::pair<SymbolHolder*, glm::vec3>> returning;
    for (const auto& holder : _symbolHolders)
        if (holder && holder.TryGet() != held && holder->IsAnimating())
            returning.emplace_back(holder.TryGet(), holder->GetTransform().Position());
    _symbolsHolderReceiverHorizontalLayout->UpdateLayout();
    // Read straight after the layout, while every tile stands at its slot. The held tile gets its
    // new place here too, before it is put back under the finger.
    for (const auto& holder : _symbolHolders)
        if (holder) holder->SetStartPosition(glm::vec2(holder->GetTransform().Position()));
    if (held) held->GetTransform().SetPosition(heldAt);
    // A tile on its way back carries on from where it was, now towards its new place.
    for (auto [holder, at] : returning) {
        holder->GetTransform().SetPosition(at);
        // Starts the whole return again, shake included, because the old flight aims at the former
        // place.
        holder->ReturnToStartPosition();
    }
}

void SymbolsController::ShowSymbolReceiver(int index) {
    // An index without a receiver is ignored.
    if (index < 0 || index >= static_cast<int>(_allReceivers.size())) return;
    if (auto& receiver = _allReceivers[static_cast<size_t>(index)]) receiver->Show(ReceiverShowSeconds);
}

void SymbolsController::ShowSymbolHolders() {
    engine::Handle<GamePartHost> host = _host;
    for (size_t i = 0; i < _symbolHolders.size(); ++i) {
        auto& holder = _symbolHolders[i];
        if (!holder) continue;
        // Each tile waits 0.2 seconds longer than the one before: the third starts at 0.4 and is
        // full size at 1.1. The sequence is not kept in the holder, so IsAnimating does not report
        // this growth.
        auto grow = engine::New<engine::Sequence>();
        grow->AppendInterval(GrowStagger * static_cast<float>(i))
            .AppendCallback([host] {
                if (host) host->PlayEffect(ColorPopAudioEnum::Tap_9);
            })
            .Append(engine::DoScale(holder->GetTransform(), glm::vec3(SymbolHolder::RowScale), GrowSeconds));
        grow->SetTarget(holder->Owner());
    }
}

SymbolHolder* SymbolsController::HolderIn(const GameRaycastHit2D& hit) const {
    if (!hit.HasObject()) return nullptr;
    auto* holder = hit.Object->GetComponent<SymbolHolder>();
    if (!holder) return nullptr;
    // A tile that is being matched, or was, is no longer in play.
    bool inPlay = std::ranges::any_of(_symbolHolders, [holder](const auto& h) { return h.TryGet() == holder; });
    return inPlay ? holder : nullptr;
}

SymbolReceiver* SymbolsController::ReceiverFor(const SymbolHolder& holder) const {
    for (const auto& receiver : _symbolReceivers)
        if (receiver && receiver->Text() == holder.Text()) return receiver.TryGet();
    return nullptr;
}

// Leaves a finished return alone and forgets it either way, so calling this with nothing pending
// does no harm.
void SymbolsController::CancelPendingReturn() {
    if (_pendingReturn.IsValid() && !_pendingReturn.IsDone()) _pendingReturn.Cancel();
    _pendingReturn = {};
}

void SymbolsController::OnFingerDown(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    // Any new touch stops the countdown, even one beside the tiles. The selected tile then stays
    // in hand, and lifting the finger starts the second again.
    CancelPendingReturn();
    auto* holder = HolderIn(hit2D);
    // Touching the tile already in hand carries on with the same hold, without a new sound or
    // vibration.
    if (!holder || holder == _selectedSymbol.TryGet()) return;
    // Picking up another tile within the second sends the first one back right away, before the
    // selection is overwritten.
    if (_selectedSymbol) ReturnSelectedSymbol();
    _symbolClicked.Raise();
    _selectedSymbol = holder;
    holder->SetDragged();
    _host->Vibrate();
    _host->PlayEffect(ColorPopAudioEnum::Tap_13);
}

void SymbolsController::OnDrag(float, GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
    if (!_selectedSymbol || !hit2D.HasObject() || !hit2D.Object->GetComponent<SymbolHolder>()) return;
    auto* holder = _selectedSymbol.TryGet();
    glm::vec2 at(ray.origin.x, ray.origin.y);
    // The tile is centred on the finger in the picture's plane, at depth zero.
    holder->GetTransform().SetPosition(glm::vec3(at, 0));
    // The first receiver found under the finger settles the matter, whether it fits or not. Over a
    // wrong letter nothing happens until the tile is let go.
    for (auto* collider : engine::PhysicsWorld::Current().OverlapPoint(at, _receiverSymbolLayerMask)) {
        auto* receiver = collider->Owner().GetComponent<SymbolReceiver>();
        if (!receiver) continue;
        bool inPlay =
            std::ranges::any_of(_symbolReceivers, [receiver](const auto& r) { return r.TryGet() == receiver; });
        // Texts are compared, not fixed pairs: with two A's in the picture, either A tile fits
        // either A letter.
        if (inPlay && receiver->Text() == holder->Text())
            foundation::FrameTaskExtensions::Run(ConnectReceiverWithHolderAsync(receiver, holder));
        return;
    }
}

void SymbolsController::OnFingerUp(GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
    // A match has already cleared the selection, so lifting the finger after it starts no return.
    if (!_selectedSymbol) return;
    CancelPendingReturn();
    // Kept so that a new touch, a match, a reset or destruction can cancel it while it waits.
    _pendingReturn = ReturnAfterTimeOutAsync();
    _pendingReturn.Forget();
}

// The tile stays selected during the wait, so it can be caught again. The selection is cleared
// last because ReturnSelectedSymbol reads it.
engine::Task<> SymbolsController::ReturnAfterTimeOutAsync() {
    co_await engine::Delay(static_cast<float>(DragTimeOutInSeconds));
    ReturnSelectedSymbol();
    _selectedSymbol = {};
}

// Gives the child a vibration and a mistake sound but raises no event, so listeners to
// SymbolPlaced hear nothing of it.
void SymbolsController::ReturnSelectedSymbol() {
    _host->VibrateError();
    if (_selectedSymbol) _selectedSymbol->ReturnToStartPosition();
    _host->PlayEffect(_mistakeSounds.Get());
}

int SymbolsController::IndexOf(glm::vec3 position) const {
    int index = -1;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < _symbolReceiverPositions.size(); ++i) {
        glm::vec3 at = _symbolReceiverPositions[i]->GetTransform().Position();
        float distance = glm::distance(glm::vec2(at), glm::vec2(position));
        if (distance < best) {
            best = distance;
            index = static_cast<int>(i);
        }
    }
    return index;
}

// The parameters are handles taken by value, so they can be tested again after the flight, when
// either object may be gone.
engine::Task<> SymbolsController::ConnectReceiverWithHolderAsync(engine::Handle<SymbolReceiver> receiver,
                                                                 engine::Handle<SymbolHolder> holder) {
    if (!receiver || !holder) co_return;
    const int index = IndexOf(receiver->GetTransform().Position());
    // Lets go of the tile first, or lifting the finger would send it back to the row in the middle
    // of its flight.
    if (_selectedSymbol == holder) _selectedSymbol = {};
    CancelPendingReturn();
    // Out of play at once: a second touch on the flying tile, or another drag over the letter, must
    // not match them twice.
    std::erase(_symbolReceivers, receiver);
    std::erase(_symbolHolders, holder);
    holder->SetColliderEnabled(false);
    auto fly = engine::DoMove(holder->GetTransform(), receiver->GetTransform().Position(), ConnectSeconds);
    fly->SetTarget(holder->Owner());
    co_await *fly;
    // The scene may have been torn down during the quarter second of flight; then nothing is laid
    // out or reported.
    if (!holder || !receiver) co_return;
    // The tile leaves the row before the layout runs, so that its slot can close up.
    holder->Owner().SetParent(&Owner(), true);
    LayOutRow();
    // The letter vanishes at once under the tile that now covers it, and the tile shrinks away
    // over half a second.
    receiver->Hide(0);
    holder->Hide();
    // Raised last, when the lists and the row are already up to date for the listeners. The tile
    // is still shrinking at this moment.
    _symbolPlaced.Raise(glm::vec2(holder->GetTransform().Position()), index);
}

// The flag makes a second call do nothing, as when destruction follows a Reset. When the host is
// gone there is no input left to unsubscribe from.
void SymbolsController::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (!_host) return;
    auto& input = _host->Input();
    input.FingerDown().RemoveAll(this);
    input.FingerUp().RemoveAll(this);
    input.Drag().RemoveAll(this);
}

// Ends the play but keeps the lists; the next Initialize clears them.
void SymbolsController::Reset() {
    CancelPendingReturn();
    _selectedSymbol = {};
    Unsubscribe();
}

void SymbolsController::OnDestroyed() {
    // The waiting return uses this component, so it must not wake up after it is destroyed.
    CancelPendingReturn();
    Unsubscribe();
}

}  // namespace games::color_pop
