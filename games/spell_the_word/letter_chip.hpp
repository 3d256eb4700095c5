#pragma once
// One letter chip of spell the word: the same piece is a letter the child moves and a slot of the
// word. Pooled, and laid out by the word's grid.

#include "engine/core/event.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sorting_group.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elements/layout/grid.hpp"
#include "services/localization/language.hpp"

#include <glm/glm.hpp>

#include <string>

namespace games::spell_the_word {

using services::localization::Language;

class LetterChip final : public engine::Component, public foundation::IPoolable, public layout::IGridable {
public:
    // The letter's size in most languages, and in those whose words run longer.
    static constexpr float LetterSize = 18;
    static constexpr float SmallLetterSize = 14.5f;

    static void Fields(engine::FieldTable<LetterChip>& t);

    // A placed chip takes no touches: its collider is off.
    bool IsChipPlaced() const;

    // IGridable: the size is the collider's.
    glm::vec2 Size() const override;
    void SetSize(glm::vec2 size) override;
    glm::vec2 Position() const override;
    void SetPosition(glm::vec2 position) override;
    void SetParent(engine::SceneObject* parent) override;

    // The letter in its colour on a frame and a fill of theirs; its size follows the language.
    void SetChip(const std::string& letter, Language language, glm::vec4 letterColor, glm::vec4 frameColor,
                 glm::vec4 fillColor);
    void SetDrawingOrder(int order);
    int DrawingOrder() const;
    void EnableInteraction(bool enabled);
    void SetGlow(bool on);
    bool IsGlowing() const;

    const std::string& Letter() const noexcept { return _character; }
    glm::vec4 LetterColor() const;
    // The chip's own flight or return: one at a time, the new one ending the last.
    void SetMotion(engine::Ref<engine::Tween> motion);
    bool IsMoving() const { return _motion && _motion->IsActive(); }
    void StopMotion();
    // Points of the letter's size for the language.
    static float LetterSizeFor(Language language);

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override {}
    void ResetPoolItem() override;
    void ReturnToPool() { _onReturnToPool.Raise(this); }

protected:
    void OnDestroyed() override;

private:
    engine::Handle<engine::TextRenderer> _letter;
    engine::Handle<engine::SpriteRenderer> _frame;
    engine::Handle<engine::SpriteRenderer> _back;
    engine::Handle<engine::BoxCollider2D> _boxCollider2D;
    engine::Handle<engine::SortingGroup> _sortingGroup;
    engine::Handle<engine::SceneObject> _glow;
    // Text pixels for one point of letter size.
    float _pixelsPerPoint = 6;
    // The outline's opacity on a clear fill.
    float _outlineAlpha = 1;
    std::string _character;
    engine::Ref<engine::Tween> _motion;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

}  // namespace games::spell_the_word
