/*
 * Dresses one letter piece and changes its looks on the way from panel to slot. The letter is a
 * text label and the bubble a sprite, and both go clear in OnInstalled, when the word takes over.
 * Label settings are read as a copy, changed and written back, so a change shows from SetSettings
 * on. The shadow flag, the bubble's fade and the scaling flag last between calls, so PrepareToGame
 * and ResetObject bring the piece back to a plain start.
 */
#include "games/abc_slots/abc_puzzle_piece.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"

#include <algorithm>

namespace games::abc_slots {

void ABCPuzzlePiece::Fields(engine::FieldTable<ABCPuzzlePiece>& t) {
    t.Inherit<puzzle::DraggablePuzzlePiece>();
    t.Add("letterLabel", &ABCPuzzlePiece::_letterLabel).Required();
    t.Add("pixelsPerPoint", &ABCPuzzlePiece::_pixelsPerPoint);
    t.Add("shadowColor", &ABCPuzzlePiece::_shadowColor);
}

// The text size is in pixels: 27 points at 4 pixels a point make 108. The shadow's offset is just
// kept here; SetShadow reads it when a carry begins.
void ABCPuzzlePiece::SetLetterSettings(const std::string& character, const LetterColor& colour,
                                       glm::vec2 shadowOffset) {
    auto& label = _letterLabel->Label();
    auto settings = label.Settings();
    settings.color = colour.MainColor;
    settings.outlineColor = colour.OutlineColor;
    settings.size = LetterSize * _pixelsPerPoint;
    label.SetSettings(settings);
    label.SetText(character);
    _shadowOffset = shadowOffset;
}

const std::string& ABCPuzzlePiece::LetterChar() const { return _letterLabel->Label().Text(); }

void ABCPuzzlePiece::SetSize(glm::vec2) { GetTransform().SetLocalScale(glm::vec3(PanelScale)); }

void ABCPuzzlePiece::FadeBubble(float duration) {
    if (_bubbleFade) _bubbleFade->Kill(false);
    engine::Handle<engine::SpriteRenderer> bubble = MainRenderer;
    if (!bubble) return;
    // Both functions hold a handle and test it, so a bubble destroyed in mid-fade is no longer
    // written to.
    auto fade = engine::Tween::To([bubble] { return bubble ? bubble->style.tint.a : 0.0f; },
                                  [bubble](float alpha) {
                                      if (bubble) bubble->style.tint.a = alpha;
                                  },
                                  0.0f, duration);
    fade->SetEase(engine::Ease::Linear);
    fade->SetTarget(Owner());
    _bubbleFade = fade;
}

void ABCPuzzlePiece::PunchScale(float factor, float duration, std::function<void()> onComplete, int loops) {
    if (IsScaling) return;
    IsScaling = true;
    KillScaleTween(true);
    ChangeOrder(PunchOrderRise);
    const int count = std::max(loops, 1);
    // One loop is one way of the yoyo: two loops over 1 second grow for 0.5 and shrink back for
    // 0.5.
    auto punch = engine::DoScale(GetTransform(), StartLocalScale * factor, duration / static_cast<float>(count));
    punch->SetLoops(count, engine::LoopType::Yoyo);
    engine::Handle<ABCPuzzlePiece> self(this);
    punch->OnComplete([self, onComplete = std::move(onComplete)] {
        if (!self) return;
        self->ChangeOrder(-PunchOrderRise);
        self->IsScaling = false;
        if (onComplete) onComplete();
    });
    punch->SetTarget(Owner());
    ScaleTween = punch;
}

void ABCPuzzlePiece::PrepareToGame() {
    DraggablePuzzlePiece::PrepareToGame();
    SetShadow(false);
    IsPieceInstalled = false;
    SetInteractive(true);
    SaveDefaultData();
}

void ABCPuzzlePiece::ResetObject() {
    DraggablePuzzlePiece::ResetObject();
    if (_bubbleFade) _bubbleFade->Kill(false);
    _bubbleFade = {};
    SetShadow(false);
}

// With the letter at order 7 and 10 asked for, everything moves up by 3.
void ABCPuzzlePiece::SetSortingOrder(int orderToSet) {
    // Every renderer keeps its distance to the letter, which ends at the order asked for.
    ChangeOrder(orderToSet - _letterLabel->SortingOrder());
}

void ABCPuzzlePiece::OnDragged() {
    if (!_isShadowEnabled) SetShadow(true);
}

void ABCPuzzlePiece::OnInstalled() {
    DraggablePuzzlePiece::OnInstalled();
    auto& label = _letterLabel->Label();
    auto settings = label.Settings();
    settings.color.a = 0;
    settings.outlineColor.a = 0;
    // Written before SetShadow, which reads the label's settings afresh and would otherwise bring
    // the visible colours back.
    label.SetSettings(settings);
    SetShadow(false);
    // A fade still running would go on writing the alpha that is set to zero below.
    if (_bubbleFade) _bubbleFade->Kill(false);
    _bubbleFade = {};
    if (MainRenderer) MainRenderer->style.tint.a = 0;
    IsPieceInstalled = true;
}

void ABCPuzzlePiece::SetShadow(bool on) {
    _isShadowEnabled = on;
    auto& label = _letterLabel->Label();
    auto settings = label.Settings();
    // World units become text pixels: at 0.01 units a pixel, an offset of 0.4 gives 0.4 * 100 *
    // 0.1 = 4 pixels.
    const float pixels = 1 / _letterLabel->unitsPerPixel;
    settings.shadowOffset = on ? _shadowOffset * pixels * 0.1f : glm::vec2(0);
    settings.shadowColor = on ? _shadowColor : glm::vec4(0);
    label.SetSettings(settings);
}

}  // namespace games::abc_slots
