/*
 * Shows the lesson's word, marks its missing letter as a slot and keeps a world rectangle over
 * that letter. SetWord must come before CreateSlot, which builds the tagged text from the stored
 * default text and measures the letter in the resulting layout. Visibility is animated through the
 * scale and the outline through its width, each with a tween of its own, so the two can run side
 * by side. Colours are changed by copying the label's settings, editing them and setting them
 * back.
 */
#include "games/abc_slots/abc_lesson_word.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/log/log_tags.hpp"

namespace games::abc_slots {

void AbcLessonWord::Fields(engine::FieldTable<AbcLessonWord>& t) {
    t.Add("slotIndex", &AbcLessonWord::_slotIndex);
    t.Add("wordLabel", &AbcLessonWord::_wordLabel).Required();
    t.Add("defaultScale", &AbcLessonWord::_defaultScale);
    t.Add("outLineThickness", &AbcLessonWord::_outLineThickness);
    t.Add("outlinePixels", &AbcLessonWord::_outlinePixels);
}

void AbcLessonWord::HideWord() {
    auto& label = _wordLabel->Label();
    auto settings = label.Settings();
    // Only the alphas change, and SetColor overwrites them along with the rest of the colours, so
    // calling it later undoes this hiding.
    settings.color.a = 0;
    settings.outlineColor.a = 0;
    label.SetSettings(settings);
}

void AbcLessonWord::SetWord(const std::string& wordText) {
    _defaultText = wordText;
    _wordLabel->Label().SetText(wordText);
}

void AbcLessonWord::ResetTextToDefault() { _wordLabel->Label().SetText(_defaultText); }

void AbcLessonWord::CreateSlot(const std::string& openTag, const std::string& closeTag) {
    auto& label = _wordLabel->Label();
    // The tags go into the untagged default text, so repeated calls do not nest slots. The layout
    // is read after the text is set, because the character offsets below refer to the tagged text.
    label.SetText(InsertSlotTags(_defaultText, openTag, closeTag));
    const auto& layout = label.Layout();
    _slotCharacter.clear();
    if (_slotIndex >= 0 && static_cast<size_t>(_slotIndex) < layout.characters.size()) {
        const auto& character = layout.characters[static_cast<size_t>(_slotIndex)];
        // Source offsets count the bytes of the text as given, tags included.
        const std::string& source = label.Text();
        // The range is cut out as bytes, so a letter encoded in several bytes stays whole. An
        // empty or overlong range leaves the slot character empty, as does an index out of range.
        if (character.sourceBegin < character.sourceEnd && character.sourceEnd <= source.size())
            _slotCharacter = source.substr(character.sourceBegin, character.sourceEnd - character.sourceBegin);
    }
    const WorldRectangle rect = GetLetterRect(_slotIndex);
    auto& word = _wordLabel->Owner();
    // The rectangle's object is created once, as a child of the word, and reused by later lessons;
    // only its position and area are set anew.
    if (!_slotSelectionRect) {
        auto& slot = word.GetScene().CreateObject("SlotRect", &word);
        _slotSelectionRect = &slot.AddComponent<layout::SelectionRect>();
    }
    // The slot follows the letter of this lesson, wherever the word puts it.
    _slotSelectionRect->GetTransform().SetPosition(glm::vec3(rect.Centre(), 0));
    // The area is the letter's cell in the world, at the scale the word has now: its full size.
    _slotSelectionRect->SetSelectionArea(rect.size, glm::vec2(0));
}

WorldRectangle AbcLessonWord::GetLetterRect(int index) const {
    auto& renderer = _wordLabel.Get();
    const auto& layout = renderer.Label().Layout();
    if (index < 0 || static_cast<size_t>(index) >= layout.characters.size()) {
        engine::Log::Error("{} Letter index {} is out of range", foundation::LogTags::Game(), index);
        return {};
    }
    const auto& corners = layout.characters[static_cast<size_t>(index)].corners;
    auto toWorld = [&](glm::vec2 point) {
        // Moves the layout point so that the pivot is the origin, then turns pixels into local
        // units. With a box 200 wide, pivot 0.5 and 0.01 units per pixel, x = 150 becomes (150 -
        // 100) * 0.01 = 0.5.
        const glm::vec2 local = (point - renderer.pivot * layout.boxSize) * renderer.unitsPerPixel;
        return glm::vec2(renderer.GetTransform().TransformPoint(glm::vec3(local, 0)));
    };
    const glm::vec2 a = toWorld(corners[0]);
    const glm::vec2 b = toWorld(corners[2]);
    // The two corners are opposite ones; taking the minimum and the absolute difference gives a
    // lower-left corner and a positive size whichever way the axes run.
    return {glm::min(a, b), glm::abs(b - a)};
}

void AbcLessonWord::SetVisible(bool visible, float duration, std::function<void()> onComplete, engine::Ease ease) {
    auto& transform = _wordLabel->GetTransform();
    const glm::vec3 target(visible ? _defaultScale : 0.0f);
    // The running scale tween is stopped without completing, so that it does not fight the new
    // target.
    if (_scaleTween) _scaleTween->Kill(false);
    _scaleTween = {};
    auto done = [this, visible, onComplete = std::move(onComplete)] {
        // The slot's area is prepared only once the word has reached its final scale; both the
        // immediate and the tweened path go through here.
        if (visible && _slotSelectionRect) _slotSelectionRect->PrepareSelectionArea();
        if (onComplete) onComplete();
    };
    if (duration <= 0) {
        transform.SetLocalScale(target);
        done();
        return;
    }
    auto tween = engine::DoScale(transform, target, duration);
    tween->SetEase(ease);
    tween->OnComplete(std::move(done));
    tween->SetTarget(_wordLabel->Owner());
    _scaleTween = tween;
}

void AbcLessonWord::SetColor(const LetterColor& colour) {
    auto& label = _wordLabel->Label();
    auto settings = label.Settings();
    settings.color = colour.MainColor;
    settings.outlineColor = colour.OutlineColor;
    label.SetSettings(settings);
}

// The label stores the outline in text pixels and this class works in thickness: 0.13 at 40 pixels
// per unit is stored as 5.2 and read back as 0.13. The pixels per unit must therefore not be zero.
float AbcLessonWord::OutlineWidth() const { return _wordLabel->Label().Settings().outlineWidth / _outlinePixels; }

void AbcLessonWord::SetOutLineVisibility(bool visible, float duration, std::function<void()> onComplete) {
    if (_outlineTween) _outlineTween->Kill(false);
    _outlineTween = {};
    // The setter keeps a handle and a copy of the factor, so a step that runs after the label is
    // gone does nothing.
    engine::Handle<engine::TextRenderer> label = _wordLabel;
    const float pixels = _outlinePixels;
    auto set = [label, pixels](float width) {
        if (!label) return;
        auto settings = label->Label().Settings();
        settings.outlineWidth = width * pixels;
        label->Label().SetSettings(settings);
    };
    const float target = visible ? _outLineThickness : 0.0f;
    if (duration <= 0) {
        set(target);
        if (onComplete) onComplete();
        return;
    }
    // The start value is read from the label, so a change that interrupts another goes on from the
    // width reached instead of jumping.
    auto tween = engine::Tween::To([this] { return OutlineWidth(); }, set, target, duration);
    tween->SetEase(engine::Ease::OutBack);
    if (onComplete) tween->OnComplete(std::move(onComplete));
    tween->SetTarget(_wordLabel->Owner());
    _outlineTween = tween;
}

}  // namespace games::abc_slots
