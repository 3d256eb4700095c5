#pragma once
// The two kinds of objects on the numbers order board: a number the child drags (NumberBehaviour)
// and a cloud that takes one number (CloudBehaviour), and the digit pictures both are drawn with.
// A number of two digits shows them side by side; a number of one digit shows it in the middle.

#include "engine/data/asset_ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldTable;
}

namespace games::numbers_order {

// The digit pictures by character, "0" to "9".
struct NumberSprite {
    std::string character;
    engine::AssetRef<engine::Sprite> sprite;
    static void Fields(engine::FieldTable<NumberSprite>& t);
};

struct NumberSpritesStorage {
    std::vector<NumberSprite> numberSprites;
    static void Fields(engine::FieldTable<NumberSpritesStorage>& t);
    // Throws std::invalid_argument naming the character when it has no picture.
    engine::Ref<engine::Sprite> GetSprite(char character) const;
    // One picture per decimal digit of the number, first digit first.
    std::vector<engine::Ref<engine::Sprite>> DigitsOf(int number) const;
};

class NumberBehaviour final : public engine::Component {
public:
    static constexpr float ReturnSpeed = 20;  // world units per second

    static void Fields(engine::FieldTable<NumberBehaviour>& t);

    // Shows the number with its digit pictures and puts its renderers at `defaultLayer`;
    // `restPosition` is where it returns after a drop.
    void Initialize(int number, const std::vector<engine::Ref<engine::Sprite>>& digits, int defaultLayer,
                    glm::vec3 restPosition);
    // Off the board, at its start scale.
    void Reset();

    void SetLayer(int order);
    void SetInteraction(bool interactable);
    bool IsInteractable() const;
    // Glides home at ReturnSpeed; on arrival it can be picked again, at its resting layer.
    void ReturnToPlace();

    int CurrentNumber() const noexcept { return _currentNumber; }
    glm::vec3 RestPosition() const noexcept { return _startPositionOnScene; }
    engine::BoxCollider2D& Collider() const { return *_boxCollider2D; }

protected:
    void OnCreated() override;

private:
    engine::Handle<engine::SpriteRenderer> _firstDigit;
    engine::Handle<engine::SpriteRenderer> _secondDigit;
    engine::Handle<engine::SpriteRenderer> _centralDigit;
    engine::Handle<engine::BoxCollider2D> _boxCollider2D;
    glm::vec3 _startScale{1};
    glm::vec3 _startPositionOnScene{0};
    int _currentNumber = 0;
    int _defaultLayer = 0;
};

// A cloud's digits are drawn twice: as the number, and as its silhouette (a pale picture of the
// same digits) that tells the child which number belongs there.
class CloudBehaviour final : public engine::Component {
public:
    static void Fields(engine::FieldTable<CloudBehaviour>& t);

    // `silhouettes`: the pale pictures of the same digits.
    void Initialize(int number, bool showSilhouette, bool showNumber,
                    const std::vector<engine::Ref<engine::Sprite>>& digits,
                    const std::vector<engine::Ref<engine::Sprite>>& silhouettes);
    // An empty cloud: no digit and no silhouette.
    void Clear();
    void ShowSilhouette();
    void ShowNumbers();
    void SetActiveNumbers(bool active);
    // Back to where and how large the scene made it.
    void Reset();

    int CurrentNumber() const noexcept { return _currentNumber; }
    // Whether the cloud shows its number (not its silhouette).
    bool ShowsNumber() const;
    bool ShowsSilhouette() const;

protected:
    void OnCreated() override;

private:
    engine::Handle<engine::SpriteRenderer> _firstDigitSpriteRenderer;
    engine::Handle<engine::SpriteRenderer> _secondDigitSpriteRenderer;
    engine::Handle<engine::SpriteRenderer> _centralDigitSpriteRenderer;
    engine::Handle<engine::SpriteRenderer> _firstDigitMask;
    engine::Handle<engine::SpriteRenderer> _secondDigitMask;
    engine::Handle<engine::SpriteRenderer> _centralDigitMask;
    int _currentNumber = 0;
    bool _isSingleDigit = true;
    glm::vec3 _startPosition{0};
    glm::vec3 _startScale{1};
};

}  // namespace games::numbers_order
