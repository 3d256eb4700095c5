/*
 * Drives a card's look through its sorting orders and a pair of fades that darken the veil while
 * the word fades out, or the reverse. The starting orders and outline alpha are recorded once,
 * before any setter here changes them, and restoring works from that record. Starting a fade kills
 * the running pair first, so two fades never compete for the same alpha.
 */
#include "games/candy_words/word_card.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/property_tweens.hpp"

namespace games::candy_words {

void WordCard::Fields(engine::FieldTable<WordCard>& t) {
    t.Add("mainSpriteRenderer", &WordCard::_mainSpriteRenderer).Required();
    t.Add("backgroundSpriteRenderer", &WordCard::_backgroundSpriteRenderer).Required();
    t.Add("overlaySpriteRenderer", &WordCard::_overlaySpriteRenderer).Required();
    t.Add("text", &WordCard::_text).Required();
    t.Add("collider", &WordCard::_collider).Required();
}

// Takes effect once. The setters call it too, so a card raised early still records its original
// orders; recording again after a raise would make 30 and 31 the default.
void WordCard::OnStarted() {
    if (_orderRecorded) return;
    _mainStartSortingOrder = _mainSpriteRenderer->SortingOrder();
    _textStartSortingOrder = _text->SortingOrder();
    _outlineAlpha = _text->Label().Settings().outlineColor.a;
    _orderRecorded = true;
}

void WordCard::OnDestroyed() { KillFades(); }

void WordCard::SetData(engine::Ref<engine::Sprite> mainSprite, engine::Ref<engine::Sprite> background,
                       const WordWithAudioData& word, WordType type, const std::string& text) {
    OnStarted();
    _word = word;
    _wordType = type;
    _mainSpriteRenderer->sprite = std::move(mainSprite);
    // The veil shares the background's sprite. The copy has to come before the move, which gives
    // the reference away.
    _backgroundSpriteRenderer->sprite = background;
    _overlaySpriteRenderer->sprite = std::move(background);
    _text->Label().SetText(text);
}

std::string WordCard::Text() const { return std::string(_text->Label().Text()); }

engine::Transform& WordCard::MainSpriteRendererTransform() const { return _mainSpriteRenderer->GetTransform(); }

void WordCard::SetHigherSortingOrder() {
    OnStarted();
    _mainSpriteRenderer->SetSortingOrder(HigherPictureOrder);
    _text->SetSortingOrder(HigherTextOrder);
}

void WordCard::SetDefaultSortingOrder() {
    OnStarted();
    _mainSpriteRenderer->SetSortingOrder(_mainStartSortingOrder);
    _text->SetSortingOrder(_textStartSortingOrder);
}

void WordCard::SetColliderEnabled(bool enabled) { _collider->SetEnabled(enabled); }
bool WordCard::IsColliderEnabled() const { return _collider->Enabled(); }

void WordCard::SetEnabled(bool enabled) {
    _lit = enabled;
    if (enabled) {
        Fade(0, 1);
        return;
    }
    // The veil is cleared first, so it darkens from 0 to 0.768 even on a card that was already
    // dimmed.
    SetDefaultSortingOrder();
    glm::vec4 colour = _overlaySpriteRenderer->Color();
    colour.a = 0;
    _overlaySpriteRenderer->SetColor(colour);
    Fade(DimmedAlpha, 0);
}

void WordCard::Reset() {
    SetDefaultSortingOrder();
    auto& picture = MainSpriteRendererTransform();
    picture.SetLocalPosition(glm::vec3(0));
    picture.SetLocalScale(glm::vec3(1));
    _lit = true;
    Fade(0, 1);
}

// Reset starts fades toward the lit look; they are killed and their end values written directly,
// because the card goes inactive at once.
void WordCard::ResetPoolItem() {
    Reset();
    KillFades();
    glm::vec4 colour = _overlaySpriteRenderer->Color();
    colour.a = 0;
    _overlaySpriteRenderer->SetColor(colour);
    SetTextAlpha(1);
    _collider->SetEnabled(true);
    Owner().SetActive(false);
}

void WordCard::Fade(float overlayAlpha, float textAlpha) {
    KillFades();
    _overlayFade = engine::DoFade(_overlaySpriteRenderer.Get(), overlayAlpha, FadeSeconds);
    // The callbacks hold a handle, so a step that runs after the card is gone reads 0 and writes
    // nothing.
    engine::Handle<WordCard> self(this);
    _textFade = engine::Tween::To([self] { return self ? self->TextAlpha() : 0.0f; },
                                  [self](float alpha) {
                                      if (self) self->SetTextAlpha(alpha);
                                  },
                                  textAlpha, FadeSeconds);
    _textFade->SetTarget(Owner());
}

float WordCard::TextAlpha() const { return _text->Label().Settings().color.a; }

void WordCard::SetTextAlpha(float alpha) {
    auto& label = _text->Label();
    auto settings = label.Settings();
    settings.color.a = alpha;
    // The outline keeps its proportion to the text: with a recorded outline alpha of 0.5, a text
    // alpha of 0.4 gives 0.2.
    settings.outlineColor.a = alpha * _outlineAlpha;
    label.SetSettings(settings);
}

void WordCard::KillFades() {
    if (_overlayFade) _overlayFade->Kill();
    if (_textFade) _textFade->Kill();
    _overlayFade.Reset();
    _textFade.Reset();
}

}  // namespace games::candy_words
