#pragma once
// One word card of candy words: a treat's picture with the word written on it, over a background
// of the word's kind, a dimming veil and a collider. The picture (with its word) is what moves
// into the sentence's slot. Pooled.

#include "engine/core/event.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/pools/pools.hpp"
#include "games/candy_words/candy_words_data.hpp"

#include <string>

namespace games::candy_words {

class WordCard final : public engine::Component, public foundation::IPoolable {
public:
    static constexpr int HigherPictureOrder = 30;
    static constexpr int HigherTextOrder = 31;
    static constexpr float FadeSeconds = 0.3f;
    static constexpr float DimmedAlpha = 0.768f;

    static void Fields(engine::FieldTable<WordCard>& t);

    void SetData(engine::Ref<engine::Sprite> mainSprite, engine::Ref<engine::Sprite> background,
                 const WordWithAudioData& word, WordType type, const std::string& text);
    void SetHigherSortingOrder();
    void SetDefaultSortingOrder();
    void SetColliderEnabled(bool enabled);
    bool IsColliderEnabled() const;
    // Lit: the veil clears and the word shows; dimmed: the veil darkens and the word fades.
    void SetEnabled(bool enabled);
    bool IsLit() const noexcept { return _lit; }
    // Default order, the picture home at scale 1, lit.
    void Reset();

    WordType Type() const noexcept { return _wordType; }
    CandyWordsAudioEnum AudioKey() const noexcept { return _word.AudioKey; }
    const std::string& WordKey() const noexcept { return _word.WordLocalizationKey; }
    std::string Text() const;
    engine::Transform& MainSpriteRendererTransform() const;
    engine::BoxCollider2D& Collider() const { return _collider.Get(); }

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override {}
    void ResetPoolItem() override;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void Fade(float overlayAlpha, float textAlpha);
    void SetTextAlpha(float alpha);
    float TextAlpha() const;
    void KillFades();

    engine::Handle<engine::SpriteRenderer> _mainSpriteRenderer;
    engine::Handle<engine::SpriteRenderer> _backgroundSpriteRenderer;
    engine::Handle<engine::SpriteRenderer> _overlaySpriteRenderer;
    engine::Handle<engine::TextRenderer> _text;
    engine::Handle<engine::BoxCollider2D> _collider;
    int _textStartSortingOrder = 0;
    int _mainStartSortingOrder = 0;
    float _outlineAlpha = 1;
    bool _orderRecorded = false;
    WordWithAudioData _word;
    WordType _wordType = WordType::None;
    bool _lit = true;
    engine::Ref<engine::Tween> _overlayFade;
    engine::Ref<engine::Tween> _textFade;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

}  // namespace games::candy_words
