#pragma once
// The items of the hide-and-seek location: a holder shows one card as a picture or a skeleton
// standing where, turned and scaled as its card says, and goes back there after it flew to the
// card that asked for it.

#include "engine/scene/component.hpp"
#include "games/flash_cards/flash_cards_data.hpp"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {
class SceneCamera;
class SceneObject;
class SkeletonAnimation;
class SkeletonRenderer;
class SpriteRenderer;
}  // namespace engine

namespace games::flash_cards {

class BaseItemDataHolder : public engine::Component {
public:
    static void Fields(engine::FieldTable<BaseItemDataHolder>& t);

    // Shows the card: placed, turned and scaled from it, its particles restarted. A derived holder
    // throws std::invalid_argument for a card of the other kind.
    virtual void Initialize(std::shared_ptr<BaseFlashCardData> card);
    // The drawing order of the item's picture.
    virtual void SetLayerOrder(int order) = 0;

    // Placed, turned and scaled from the card, the particles restarted.
    void SetItemPosition();
    // Back at its resting place as placed.
    void ResetItem();

    const std::shared_ptr<BaseFlashCardData>& FlashCardData() const noexcept { return _card; }
    games::flash_cards::CardType CardType() const noexcept { return _cardType; }

    // Authored: particle objects of the item.
    std::vector<engine::Handle<engine::SceneObject>> _flyingParticles;
    // The resting position.
    glm::vec3 StartPosition{0};

private:
    std::shared_ptr<BaseFlashCardData> _card;
    games::flash_cards::CardType _cardType = games::flash_cards::CardType::Apple;
};

class SpriteItemDataHolder final : public BaseItemDataHolder {
public:
    static void Fields(engine::FieldTable<SpriteItemDataHolder>& t);
    void Initialize(std::shared_ptr<BaseFlashCardData> card) override;
    void SetLayerOrder(int order) override;

    engine::Handle<engine::SpriteRenderer> _pictureSprite;
};

// A skeleton stands on its feet: its setup pose's lower edge, seen through the main camera, lifts
// the item so that its bottom rests where the card places it.
class SpineItemDataHolder final : public BaseItemDataHolder {
public:
    static constexpr const char* IdleAnimationName = "idle_2";

    static void Fields(engine::FieldTable<SpineItemDataHolder>& t);
    // Needs the holder started (it takes the main camera then).
    void Initialize(std::shared_ptr<BaseFlashCardData> card) override;
    void SetLayerOrder(int order) override;
    // The lower edge of the setup pose of the skeleton shown, in skeleton units.
    float GetScreenHeight() const;

    engine::Handle<engine::SkeletonAnimation> _skeleton;

protected:
    void OnStarted() override;

private:
    engine::SkeletonRenderer& SkeletonMesh();

    engine::Handle<engine::SkeletonRenderer> _skeletonMesh;
    engine::Handle<engine::SceneCamera> _camera;
};

}  // namespace games::flash_cards
