#pragma once
// A letter piece of the letter slots panel: one letter on a bubble, dragged to the word's slot,
// with a shadow while it is carried.

#include "engine/scene_render/text_renderer.hpp"
#include "games/abc_slots/abc_lesson_data.hpp"
#include "games/elements/puzzle/base_puzzle_piece.hpp"

#include <functional>
#include <string>

namespace games::abc_slots {

class ABCPuzzlePiece final : public puzzle::DraggablePuzzlePiece {
public:
    // The piece's scale on the panel.
    static constexpr float PanelScale = 0.8f;
    static constexpr int PunchOrderRise = 5;
    static constexpr float LetterSize = 27;

    static void Fields(engine::FieldTable<ABCPuzzlePiece>& t);

    // The letter in its colours, and the offset of its shadow while carried.
    void SetLetterSettings(const std::string& character, const LetterColor& colour, glm::vec2 shadowOffset);
    const std::string& LetterChar() const;
    engine::TextRenderer& LetterLabel() const { return _letterLabel.Get(); }

    // The panel asks for a size; the piece keeps its own, at the panel's scale.
    void SetSize(glm::vec2 size) override;
    // The bubble behind the letter fades out over `duration` seconds while the letter flies into
    // its slot; the pool gives it back whole.
    void FadeBubble(float duration);
    // A pulse of the scale to `factor` times its start and back, `loops` times over `duration`
    // seconds, drawn 5 orders higher meanwhile; the piece counts as scaling until it ends, so no
    // hint points at it. Ignored while it scales already.
    void PunchScale(float factor, float duration, std::function<void()> onComplete = {}, int loops = 2);

    void PrepareToGame() override;
    void ResetObject() override;
    void SetSortingOrder(int orderToSet) override;
    // The first drag step of a carry shows the shadow.
    void OnDragged() override;
    // The word shows the letter now: the piece's own letter and bubble go clear, without a shadow.
    void OnInstalled() override;

private:
    void SetShadow(bool on);

    engine::Handle<engine::TextRenderer> _letterLabel;
    engine::Ref<engine::Tween> _bubbleFade;
    // Text pixels for one point of the letter's size.
    float _pixelsPerPoint = 4;
    bool _isShadowEnabled = false;
    glm::vec2 _shadowOffset{0.4f, -0.4f};
    glm::vec4 _shadowColor{0.18f, 0.16f, 0.35f, 0.35f};
};

}  // namespace games::abc_slots
