#include "games/fill_the_gaps/fill_the_gaps_help_controller.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/collections/pello_random.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/fill_the_gaps/fill_the_gaps_enums.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <vector>

namespace games::fill_the_gaps {

FillTheGapsHelpController::FillTheGapsHelpController(engine::Handle<GamePartHost> host,
                                                     engine::Handle<engine::SceneObject> hand,
                                                     engine::Handle<SlotsLocationController> location)
    : ScopedObject(engine::Ref<engine::TaskScope>(&host->Tasks())),
      _host(host),
      _helpHand(hand),
      _slotsLocationController(location) {}

std::optional<std::pair<engine::Handle<SlotPuzzlePiece>, engine::Handle<PuzzleSlot>>>
FillTheGapsHelpController::GetHelpedPuzzlePiece() const {
    if (!_slotsLocationController) return std::nullopt;
    std::vector<std::pair<engine::Handle<SlotPuzzlePiece>, engine::Handle<PuzzleSlot>>> shown;
    for (const auto& entry : _slotsLocationController->SlotsMap()) {
        const auto& [piece, slot] = entry;
        if (!piece || !slot) continue;
        auto* parent = piece->Owner().Parent();
        if (!parent) continue;
        const auto& siblings = parent->Children();
        for (size_t i = 0; i < siblings.size() && i < static_cast<size_t>(PanelPlaces); ++i)
            if (siblings[i].Raw() == &piece->Owner()) shown.push_back(entry);
    }
    if (shown.empty()) return std::nullopt;
    return shown[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(shown.size())))];
}

void FillTheGapsHelpController::PlayPrompt() {
    _audioStream.Stop();
    if (_host) _audioStream = _host->PlayVoice(FillTheGapsAudioEnum::Drag_pazzles_to_complite_it);
}

void FillTheGapsHelpController::PlaceCircle(glm::vec3 world) {
    if (_host) _host->Fader().PlaceCircleAtWorldPoint(world, _host->Camera());
}

engine::Task<> FillTheGapsHelpController::ShowHandHelperAsync() {
    auto helped = GetHelpedPuzzlePiece();
    if (!helped || helped->first->IsScaling || !_helpHand) co_return;
    auto [piece, slot] = *helped;
    PlayPrompt();
    effects::HintHand::Place(*_helpHand, piece->GetTransform().Position());
    if (_sequence) _sequence->Kill(false);
    auto sequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendDrag(*sequence, _helpHand->GetTransform(), slot->GetTransform().Position(), HandMotion);
    sequence->SetTarget(_helpHand.Get());
    _sequence = sequence;
    co_await *sequence;
    auto voice = _audioStream.Stream();
    co_await engine::Until([voice] { return !voice || !voice->IsValid(); });
}

engine::Task<> FillTheGapsHelpController::ShowTutorialAsync() {
    auto helped = GetHelpedPuzzlePiece();
    if (!helped || helped->first->IsScaling || !_helpHand || !_host) co_return;
    auto [piece, slot] = *helped;
    _host->Input().SetIsLock(true);
    // The piece to carry stays bright while the scene dims, before the hand comes to it.
    const int order = piece->MainSprite().SortingOrder();
    piece->SetSortingOrder(OverDimmingOrder);
    engine::Handle<TutorialFader> fader(&_host->Fader());
    co_await fader->ShowAsync(FaderShowSeconds);
    if (!piece || !slot) {
        if (piece) piece->SetSortingOrder(order);
        _host->Input().SetIsLock(false);
        co_return;
    }
    auto& hand = _helpHand->GetTransform();
    _helpHand->SetActive(true);
    hand.SetLocalScale(glm::vec3(0));
    glm::vec3 from = piece->GetTransform().Position();
    glm::vec3 to = slot->GetTransform().Position();
    PlaceCircle(from);
    hand.SetPosition(from);
    PlayPrompt();
    if (_sequence) _sequence->Kill(false);
    auto move = engine::New<engine::Sequence>();
    effects::HintHand::AppendCarry(*move, hand, piece->GetTransform(), to, 1);
    engine::Handle<FillTheGapsHelpController> self(this);
    engine::Handle<SlotPuzzlePiece> follow = piece;
    move->OnUpdate([self, follow] {
        if (self && follow) self->PlaceCircle(follow->GetTransform().Position());
    });
    auto sequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendGrow(*sequence, hand, 0.25f);
    sequence->Join(fader->OpenCircle(0.5f)).AppendInterval(0.25f);
    effects::HintHand::AppendPress(*sequence, hand, PulseSize, 0.5f, 1);
    sequence->AppendInterval(0.25f).Append(move).AppendInterval(0.5f);
    effects::HintHand::AppendShrink(*sequence, hand, 0.25f);
    sequence->SetTarget(_helpHand.Get());
    _sequence = sequence;
    co_await *sequence;
    if (piece) piece->SetSortingOrder(order);
    if (piece && _slotsLocationController) _slotsLocationController->InstallSlot(piece.TryGet());
    _audioStream.Stop();
    _audioStream = _host->PlayEffect(FillTheGapsAudioEnum::Tap_18);
    _host->Vibrate();
    co_await fader->HideAsync();
    _host->Input().SetIsLock(false);
}

void FillTheGapsHelpController::HideHandHelper() {
    if (_sequence) _sequence->Kill(true);
    _sequence = {};
    if (_helpHand) {
        _helpHand->GetTransform().SetLocalScale(glm::vec3(0));
        _helpHand->SetActive(false);
    }
    _audioStream.Stop();
}

engine::Task<> FillTheGapsHelpController::HideHandHelperAsync() {
    HideHandHelper();
    co_return;
}

}  // namespace games::fill_the_gaps
