#pragma once
// The characters a child builds in the Halloween creator: a pumpkin and a monster, which wear the
// decor items stuck on them, and a cauldron, which swallows every item thrown in, splashes, reacts
// and takes on a skin of its skeleton by the item's type. Each is pooled; the editor decorates it
// and a place of the ghost house keeps it, and it tells what it is made of (Creation) for the
// place's store.

#include "engine/core/event.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elements/decor/decor_item.hpp"
#include "games/elements/decor/place_store.hpp"
#include "games/halloween_creativity/halloween_creativity_data.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace games::halloween_creativity {

class CharacterAbstract : public decor::ClickableUnit, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<CharacterAbstract>& t);

    games::halloween_creativity::CharacterType Type() const noexcept { return _type; }
    void SetType(games::halloween_creativity::CharacterType type) noexcept { _type = type; }

    // The items it holds, in the order they were applied; none before the first.
    const std::optional<std::vector<engine::Handle<decor::DecorItem>>>& Items() const noexcept { return _items; }

    void ShowShadow();
    void HideShadow();
    void StoreItem(decor::DecorItem& item);
    void ReleaseItem(decor::DecorItem& item);
    bool HasItem(const decor::DecorItem& item) const;
    // Hands it back to its pool, once however often it is asked until the pool hands it out again.
    void ReturnToPool();
    // Told by the pool that hands it out.
    void TakenFromPool() noexcept { _outOfPool = true; }
    bool IsOutOfPool() const noexcept { return _outOfPool; }

    virtual void StartDecoration() = 0;
    // A drag of an item it does not hold yet starts: the item moves into its layer.
    virtual void PlaceCurrentItem(decor::DecorItem& item) = 0;
    virtual void ApplyItem(decor::DecorItem& item) = 0;
    virtual void RemoveItem(decor::DecorItem& item) = 0;
    virtual void FinalizeDecoration() = 0;

    // What it is made of: its type and the items it wears where they sit on it.
    virtual decor::SavedCreation Creation() const;

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override {}
    // Put away: inactive at its origin, scale 1, with every item it held back in the items' pool.
    void ResetPoolItem() override;

    void SetShadow(engine::SceneObject& shadow) { _shadow = &shadow; }

protected:
    void DisableItemColliders();

private:
    games::halloween_creativity::CharacterType _type = CharacterType::None;
    engine::Handle<engine::SceneObject> _shadow;
    std::optional<std::vector<engine::Handle<decor::DecorItem>>> _items;
    bool _outOfPool = false;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

class PumpkinCharacter final : public CharacterAbstract {
public:
    static void Fields(engine::FieldTable<PumpkinCharacter>& t);

    void StartDecoration() override {}
    void PlaceCurrentItem(decor::DecorItem& item) override;
    void ApplyItem(decor::DecorItem& item) override { StoreItem(item); }
    void RemoveItem(decor::DecorItem& item) override { ReleaseItem(item); }
    void FinalizeDecoration() override { DisableItemColliders(); }

    engine::SceneObject& ItemsLayer() const;
    void SetItemsLayer(engine::SceneObject& layer) { _itemsLayer = &layer; }

private:
    engine::Handle<engine::SceneObject> _itemsLayer;
};

class MonsterCharacter final : public CharacterAbstract {
public:
    static void Fields(engine::FieldTable<MonsterCharacter>& t);

    // Takes a random body colour.
    void StartDecoration() override;
    // Under the body when the item says so, over it otherwise.
    void PlaceCurrentItem(decor::DecorItem& item) override;
    void ApplyItem(decor::DecorItem& item) override { StoreItem(item); }
    void RemoveItem(decor::DecorItem& item) override { ReleaseItem(item); }
    void FinalizeDecoration() override { DisableItemColliders(); }

    // Its body colour is part of what it is made of (the look "#rrggbbaa").
    decor::SavedCreation Creation() const override;
    void SetBodyColor(glm::vec4 color);
    glm::vec4 BodyColor() const;

    // The items' under-layer flags, by item type, as the monster's item config gives them.
    void SetUnderLayerTypes(std::set<int> types) { _underLayerTypes = std::move(types); }
    bool IsUnderLayer(const decor::DecorItem& item) const { return _underLayerTypes.contains(item.Type()); }

    std::vector<glm::vec4> Colors;
    void SetView(engine::SpriteRenderer& view) { _view = &view; }
    void SetLayers(engine::SceneObject& below, engine::SceneObject& above) {
        _belowLayer = &below;
        _aboveLayer = &above;
    }

private:
    engine::Handle<engine::SpriteRenderer> _view;
    engine::Handle<engine::SceneObject> _belowLayer;
    engine::Handle<engine::SceneObject> _aboveLayer;
    std::set<int> _underLayerTypes;
};

// The body colour of a monster's stored look; none when the look is no colour.
std::optional<glm::vec4> MonsterColorOfLook(std::string_view look);

class CauldronCharacter final : public CharacterAbstract {
public:
    static void Fields(engine::FieldTable<CauldronCharacter>& t);

    static constexpr float JumpPower = 3.0f;
    static constexpr float JumpDuration = 1.0f;
    static constexpr float RotationOffset = 200.0f;
    // The track the cauldron's own animations play on; track 0 is its skeleton's resting animation.
    static constexpr int ReactionTrack = 1;

    CauldronCharacter();
    ~CauldronCharacter() override;

    // Starts a new, empty list of jumps.
    void StartDecoration() override;
    void PlaceCurrentItem(decor::DecorItem& item) override;
    // The item jumps into the pot (and goes back to its pool there); the cauldron splashes, reacts
    // and takes the item's skin. Earlier runs still going hurry to their end.
    void ApplyItem(decor::DecorItem& item) override;
    void RemoveItem(decor::DecorItem&) override {}
    void FinalizeDecoration() override {}

    // Its skin is what it is made of.
    decor::SavedCreation Creation() const override;
    // Shows a stored skin again; false when its skeleton has no such skin.
    bool SetSkin(const std::string& skin);
    const std::string& Skin() const noexcept { return _skin; }

    // The sound of the latest reaction; None when its pair names none.
    HalloweenCreativityAudioEnum GetReactionAudioKey() const;
    engine::Ref<engine::TrackEntry> PlayAnimation(const std::string& name, bool loop);
    const std::string& LastReaction() const noexcept { return _lastReaction; }
    size_t RunsInProgress() const noexcept { return _runs.size(); }
    size_t JumpsInProgress() const noexcept { return _jumps.size(); }

    engine::Event<> OnSplash;
    engine::Event<> OnReaction;

    std::vector<CauldronSkinData> SkinData;
    std::vector<AnimationAudioPair> ReactionSounds;
    std::string SplashAnimation;
    glm::vec2 ItemTargetScale{0.5f};
    void SetAnimation(engine::SkeletonAnimation& animation) { _animation = &animation; }
    void SetItemsLayer(engine::SceneObject& layer) { _itemsLayer = &layer; }
    void SetItemMovePoint(engine::SceneObject& point) { _itemMovePoint = &point; }

protected:
    void OnDestroyed() override;

private:
    struct Run;
    static engine::Task<> ApplyItemAsync(engine::Handle<CauldronCharacter> self, engine::Handle<decor::DecorItem> item,
                                         std::string reaction, std::shared_ptr<Run> run);
    static engine::Task<> WaitOrCancelledAsync(engine::Task<> task, std::shared_ptr<Run> run);
    static engine::Task<> PlayMoveToCauldronAnimationAsync(engine::Handle<CauldronCharacter> self,
                                                           engine::Handle<decor::DecorItem> item);
    void MoveTweenComplete(engine::Tween& jump, engine::Handle<decor::DecorItem> item);
    void CancelExistingRuns();
    void KillTweens();

    engine::Handle<engine::SkeletonAnimation> _animation;
    engine::Handle<engine::SceneObject> _itemsLayer;
    engine::Handle<engine::SceneObject> _itemMovePoint;
    std::string _lastReaction;
    std::string _skin;
    std::vector<std::shared_ptr<Run>> _runs;
    std::vector<engine::Ref<engine::Tween>> _jumps;
};

}  // namespace games::halloween_creativity
