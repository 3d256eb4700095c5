#pragma once
// The word of a letter slots lesson: its text, the slot made of its missing letter with rich-text
// tags, the slot's rectangle that a dragged letter is tested against, its colours and its outline.

#include "engine/data/field_table.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "games/abc_slots/abc_lesson_data.hpp"
#include "games/elements/layout/selection_rect.hpp"

#include <functional>
#include <string>

namespace games::abc_slots {

// A world rectangle from its lower-left corner, as wide and high as `size`.
struct WorldRectangle {
    glm::vec2 min{0};
    glm::vec2 size{0};
    glm::vec2 Centre() const { return min + size / 2.0f; }
    friend bool operator==(const WorldRectangle&, const WorldRectangle&) = default;
};

struct AbcLessonWord {
    static constexpr float DefaultScale = 1.82f;
    static constexpr float OutlineThickness = 0.13f;

    static void Fields(engine::FieldTable<AbcLessonWord>& t);

    // The lesson's word text, shown as it is.
    void SetWord(const std::string& wordText);
    // The word's own colours go fully transparent (its slot's tag keeps its own).
    void HideWord();
    // Puts the slot's tags around the missing letter, lays the text out and places the slot's
    // rectangle on the letter: for every lesson, wherever its letter lies.
    void CreateSlot(const std::string& openTag, const std::string& closeTag);
    // The text without the slot's tags.
    void ResetTextToDefault();

    // At once, or over `duration` with the ease; a word shown makes its slot's area again.
    void SetVisible(bool visible, float duration, std::function<void()> onComplete = {},
                    engine::Ease ease = engine::Ease::OutBack);
    void SetColor(const LetterColor& colour);
    // Grows the outline to its thickness, or takes it away; at once without a duration.
    void SetOutLineVisibility(bool visible, float duration, std::function<void()> onComplete = {});
    float OutlineWidth() const;

    // The laid-out character's cell in world units; an empty rectangle, with a logged error, for an
    // index past the characters.
    WorldRectangle GetLetterRect(int index) const;
    // The missing letter, as laid out.
    const std::string& SlotCharacter() const noexcept { return _slotCharacter; }
    layout::SelectionRect* SlotRect() const { return _slotSelectionRect.TryGet(); }
    engine::TextRenderer& Label() const { return _wordLabel.Get(); }

    int _slotIndex = 0;
    engine::Handle<engine::TextRenderer> _wordLabel;
    float _defaultScale = DefaultScale;
    float _outLineThickness = OutlineThickness;
    // Text pixels of outline for one unit of thickness.
    float _outlinePixels = 40;

private:
    std::string _defaultText;
    std::string _slotCharacter;
    engine::Handle<layout::SelectionRect> _slotSelectionRect;
    engine::Ref<engine::Tween> _scaleTween;
    engine::Ref<engine::Tween> _outlineTween;
};

}  // namespace games::abc_slots
