#pragma once
// A place of the ghost house for one character (a ghost, to the help controllers). Empty, it drifts
// slowly around its spot and a tap on it opens the pick panel; it parks the character finished for
// it, moved and scaled into place by the character's type, and keeps it in its store across runs.

#include "engine/core/event.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tween/tween.hpp"
#include "games/elements/decor/decor_item.hpp"
#include "games/elements/decor/move_controller.hpp"
#include "games/elements/decor/place_store.hpp"
#include "games/halloween_creativity/characters.hpp"
#include "games/halloween_creativity/halloween_creativity_data.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace games::halloween_creativity {

class CharacterPlaceholder final : public decor::ClickableUnit {
public:
    static void Fields(engine::FieldTable<CharacterPlaceholder>& t);

    // World units around its spot an empty place drifts within.
    static constexpr float DiameterFactor = 0.2f;
    static constexpr float PlacementDuration = 0.3f;
    static constexpr float CoverFadeDuration = 1.5f;

    engine::Event<CharacterPlaceholder&> OnClick;

    bool HasCharacter() const { return _character.TryGet() != nullptr; }
    CharacterAbstract* Character() const { return _character.TryGet(); }

    void OnSingleTapHandler() override;
    // Fades its cover in.
    void Show();
    // Parks the character: the drift ends, the cover hides, the character moves and scales into
    // place and the place's store keeps it. A place clears a held character first (ClearCharacter).
    void SetCharacter(CharacterAbstract& character);
    // Shows a character again that the store kept, without saving it anew.
    void RestoreCharacter(CharacterAbstract& character);
    // Hands a held character back to its pool; the store keeps it until the next one is set.
    void ClearCharacter();
    void StopMove();
    glm::vec3 GetRandomPoint(glm::vec3 point) const;

    // The store of this place: "{PlaceStoreName}Place{index}".
    void UseStore(int index);
    decor::PlaceStore* Store() const { return _store.get(); }
    // What the store keeps and the ghost house can show again; none when empty or unreadable.
    std::optional<decor::SavedCreation> StoredCreation();

    std::vector<PlaceholderData> Data;
    void SetCover(engine::SpriteRenderer& cover) { _cover = &cover; }
    void SetCoverView(engine::SceneObject& view) { _coverView = &view; }
    void SetMover(decor::MoveController& mover) { _moveController = &mover; }
    bool IsDrifting() const { return _tokenSource.has_value(); }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    static engine::Task<> MoveAroundPointAsync(engine::Handle<CharacterPlaceholder> self,
                                               engine::CancellationToken token);
    void Park(CharacterAbstract& character);

    engine::Handle<engine::SceneObject> _coverView;
    engine::Handle<decor::MoveController> _moveController;
    engine::Handle<engine::SpriteRenderer> _cover;
    engine::Handle<CharacterAbstract> _character;
    glm::vec3 _defaultPosition{0};
    engine::Ref<engine::Tween> _placementTween;
    engine::Ref<engine::Tween> _coverFadingTween;
    std::optional<engine::CancellationSource> _tokenSource;
    std::unique_ptr<decor::PlaceStore> _store;
};

}  // namespace games::halloween_creativity
