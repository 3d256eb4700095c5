/*
 * Runs one place that can hold a character. From its start an empty place drifts by a looping
 * coroutine, which the token source keeps going and StopMove ends. Both ways in, SetCharacter and
 * RestoreCharacter, go through Park, which stops the drift, hides the cover view, takes the
 * character as a child and tweens it to the offset and scale listed for its type. Only
 * SetCharacter writes to the store, and nothing is saved or loaded until UseStore has made one.
 */
#include "games/halloween_creativity/character_placeholder.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace games::halloween_creativity {

void CharacterPlaceholder::Fields(engine::FieldTable<CharacterPlaceholder>& t) {
    t.Inherit<decor::ClickableUnit>();
    t.Add("coverView", &CharacterPlaceholder::_coverView);
    t.Add("moveController", &CharacterPlaceholder::_moveController);
    t.Add("data", &CharacterPlaceholder::Data);
    t.Add("cover", &CharacterPlaceholder::_cover);
}

void CharacterPlaceholder::OnStarted() {
    // The drift measures every target from this fixed spot, so the place can't wander off leg by
    // leg.
    _defaultPosition = GetTransform().Position();
    SetInteractable(true);
    _tokenSource.emplace();
    foundation::FrameTaskExtensions::Run(
        MoveAroundPointAsync(engine::Handle<CharacterPlaceholder>(this), _tokenSource->Token()));
    // The cover starts fully transparent so that Show has something to fade in.
    if (auto* cover = _cover.TryGet()) {
        auto color = cover->Color();
        color.a = 0;
        cover->SetColor(color);
    }
}

void CharacterPlaceholder::OnDestroyed() {
    StopMove();
    if (_placementTween) _placementTween->Kill();
    if (_coverFadingTween) _coverFadingTween->Kill();
    _placementTween = {};
    _coverFadingTween = {};
    ClickableUnit::OnDestroyed();
}

// Takes a handle, not this, because the place can be destroyed during a wait; the handle is asked
// again after each one.
engine::Task<> CharacterPlaceholder::MoveAroundPointAsync(engine::Handle<CharacterPlaceholder> self,
                                                          engine::CancellationToken token) {
    while (!token.IsCancelled()) {
        auto* place = self.TryGet();
        if (!place) co_return;
        auto* mover = place->_moveController.TryGet();
        if (!mover) break;
        co_await mover->MoveToPointAsync(place->GetRandomPoint(place->_defaultPosition), token);
        // A leg that ends at once (the place already there) waits for the next frame.
        if (self.TryGet() && !token.IsCancelled() && !mover->IsMoving()) co_await engine::NextFrame();
    }
    if (auto* place = self.TryGet()) place->_tokenSource.reset();
}

void CharacterPlaceholder::OnSingleTapHandler() {
    if (IsInteractable()) OnClick.Raise(*this);
}

void CharacterPlaceholder::Show() {
    auto* cover = _cover.TryGet();
    if (!cover) return;
    // An earlier fade must end first, or two tweens would drive the same alpha.
    if (_coverFadingTween) _coverFadingTween->Kill();
    _coverFadingTween = engine::DoFade(*cover, 1.0f, CoverFadeDuration);
}

void CharacterPlaceholder::StopMove() {
    // The source is dropped as well as cancelled, because IsDrifting goes by its presence.
    if (_tokenSource) {
        _tokenSource->Cancel();
        _tokenSource.reset();
    }
    if (auto* mover = _moveController.TryGet()) mover->StopMove();
}

glm::vec3 CharacterPlaceholder::GetRandomPoint(glm::vec3 point) const {
    // Uniform over the disc: the radius grows with the square root of a uniform draw.
    const float angle = foundation::PelloRandom::Range(0.0f, 2 * std::numbers::pi_v<float>);
    // A draw of 0.25 gives a radius of 0.5 * 0.2 = 0.1: half the radius for a quarter of the area.
    // DiameterFactor acts as the disc's radius here.
    const float radius = std::sqrt(foundation::PelloRandom::Range01()) * DiameterFactor;
    return {point.x + radius * std::cos(angle), point.y + radius * std::sin(angle), 0};
}

void CharacterPlaceholder::SetCharacter(CharacterAbstract& character) {
    Park(character);
    // Saving before the placement tween has finished loses nothing: item positions are stored in
    // the character's own space, which its move and scale don't alter.
    if (_store) _store->Save(character.Creation());
}

void CharacterPlaceholder::RestoreCharacter(CharacterAbstract& character) {
    Park(character);
    // A restored character appears in its final pose instead of gliding there.
    if (_placementTween) _placementTween->Complete();
}

void CharacterPlaceholder::Park(CharacterAbstract& character) {
    // Must come before _character is set, since HasCharacter would then be true and the drift
    // would go on under the parked character.
    if (!HasCharacter()) StopMove();
    _character = &character;
    character.SetInteractable(false);
    if (auto* view = _coverView.TryGet()) view->SetActive(false);
    character.Owner().SetParent(&Owner(), true);
    const auto* record = FindPlaceholderData(Data, character.Type());
    if (!record) {
        foundation::DevLog::LogError(
            fmt::format("{} has no placeholder data for type {}", Owner().Name(), engine::EnumName(character.Type())));
        return;
    }
    if (_placementTween) _placementTween->Kill();
    auto& transform = character.GetTransform();
    auto placement = engine::New<engine::Sequence>();
    placement->Join(engine::DoLocalMove(transform, glm::vec3(record->Offset, 0), PlacementDuration));
    placement->Join(engine::DoScale(transform, glm::vec3(record->Scale, 1), PlacementDuration));
    placement->SetTarget(character.Owner());
    _placementTween = placement;
}

void CharacterPlaceholder::ClearCharacter() {
    auto* character = _character.TryGet();
    // Emptied before the return, so a listener of the pool event already finds the place free.
    _character = {};
    if (character) character->ReturnToPool();
}

void CharacterPlaceholder::UseStore(int index) { _store = std::make_unique<decor::PlaceStore>(PlaceStoreName, index); }

std::optional<decor::SavedCreation> CharacterPlaceholder::StoredCreation() {
    if (!_store) return std::nullopt;
    return _store->Load(IsKnownCreation);
}

}  // namespace games::halloween_creativity
