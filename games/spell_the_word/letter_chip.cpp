/*
 * Drives the scene pieces that make up one chip: its text, frame, fill, glow and collider. The
 * collider carries two facts besides touch, since its size is the chip's size and its enabled flag
 * tells whether the chip is placed. The chip holds at most one tween, and a new motion, a pool
 * reset and destruction all end it through StopMotion.
 */
#include "games/spell_the_word/letter_chip.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"

namespace games::spell_the_word {

// The sorting group isn't marked required, which is why the drawing order methods test it first;
// the required pieces are used without a check.
void LetterChip::Fields(engine::FieldTable<LetterChip>& t) {
    t.Add("letter", &LetterChip::_letter).Required();
    t.Add("frame", &LetterChip::_frame).Required();
    t.Add("back", &LetterChip::_back).Required();
    t.Add("boxCollider2D", &LetterChip::_boxCollider2D).Required();
    t.Add("sortingGroup", &LetterChip::_sortingGroup);
    t.Add("glow", &LetterChip::_glow).Required();
    t.Add("pixelsPerPoint", &LetterChip::_pixelsPerPoint);
    t.Add("outlineAlpha", &LetterChip::_outlineAlpha);
}

// There is no separate flag: EnableInteraction(false) is what makes a chip count as placed, so
// turning touches off for another reason changes this answer too.
bool LetterChip::IsChipPlaced() const { return !_boxCollider2D->Enabled(); }

glm::vec2 LetterChip::Size() const { return _boxCollider2D->Size(); }
void LetterChip::SetSize(glm::vec2 size) { _boxCollider2D->SetSize(size); }
glm::vec2 LetterChip::Position() const { return glm::vec2(GetTransform().Position()); }
void LetterChip::SetPosition(glm::vec2 position) { GetTransform().SetPosition(glm::vec3(position, 0)); }
void LetterChip::SetParent(engine::SceneObject* parent) { Owner().SetParent(parent, true); }

float LetterChip::LetterSizeFor(Language language) {
    switch (language) {
        case Language::Portuguese:
        case Language::German:
        case Language::Spanish:
        case Language::French:
            return SmallLetterSize;
        default:
            return LetterSize;
    }
}

// The outline fades as the fill becomes solid: with _outlineAlpha 1 and an opaque letter, a fill
// alpha of 0 gives an outline alpha of 1, 0.5 gives 0.5 and 1 gives 0.
void LetterChip::SetChip(const std::string& letter, Language language, glm::vec4 letterColor, glm::vec4 frameColor,
                         glm::vec4 fillColor) {
    _character = letter;
    auto& label = _letter->Label();
    // This is a copy, so the changes reach the label only through SetSettings; settings not
    // touched here keep their values.
    auto settings = label.Settings();
    settings.color = letterColor;
    // A letter on a clear fill (a slot) is outlined so that it reads on any background; a hidden
    // letter hides its outline too.
    settings.outlineColor.a = _outlineAlpha * letterColor.a * (1 - fillColor.a);
    // With 6 pixels per point, German gets 14.5 * 6 = 87 and a language outside the small group 18
    // * 6 = 108.
    settings.size = LetterSizeFor(language) * _pixelsPerPoint;
    label.SetSettings(settings);
    label.SetText(letter);
    _frame->SetColor(frameColor);
    _back->SetColor(fillColor);
}

glm::vec4 LetterChip::LetterColor() const { return _letter->Label().Settings().color; }

void LetterChip::SetDrawingOrder(int order) {
    if (_sortingGroup) _sortingGroup->sort.order = order;
}

int LetterChip::DrawingOrder() const { return _sortingGroup ? _sortingGroup->sort.order : 0; }

void LetterChip::EnableInteraction(bool enabled) { _boxCollider2D->SetEnabled(enabled); }

void LetterChip::SetGlow(bool on) { _glow->SetActive(on); }
void LetterChip::OnDestroyed() { StopMotion(); }

bool LetterChip::IsGlowing() const { return _glow->ActiveSelf(); }

// An empty motion is accepted and just stops the current one.
void LetterChip::SetMotion(engine::Ref<engine::Tween> motion) {
    StopMotion();
    _motion = std::move(motion);
    if (_motion) _motion->SetTarget(Owner());
}

void LetterChip::StopMotion() {
    if (_motion) _motion->Kill(false);
    _motion = {};
}

// The tween ends first so that it can't move the chip after the reset. The collider is turned back
// on because a chip placed in the last round would otherwise come out of the pool already placed.
// Letter, colours and drawing order are left as they were, so the next user must set them.
void LetterChip::ResetPoolItem() {
    StopMotion();
    Owner().SetActive(false);
    GetTransform().SetLocalScale(glm::vec3(1));
    GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    _boxCollider2D->SetEnabled(true);
    _glow->SetActive(false);
}

}  // namespace games::spell_the_word
