#pragma once
// A memory card: a pooled, tappable scene component with a back, a coloured frame and a face. It
// faces the camera closed; opening turns it half a turn about its vertical axis, and the drawing
// orders switch halfway through each turn so that the back or the face shows. The face content is
// mirrored when it is set, so that it reads correctly on the turned card.

#include "core/audio/audio_controller.hpp"
#include "engine/core/event.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/scene_render/sorting_group.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elements/fun/interactable_object.hpp"
#include "games/framework/input/touch_controllers.hpp"
#include "games/memory_cards/memory_cards_data.hpp"

namespace games::memory_cards {

class BaseCardItem : public fun::InteractableObject, public foundation::IPoolable, public IClickable {
public:
    static constexpr float SilentVoiceSeconds = 2;  // how long a voice without a clip holds the match

    static void Fields(engine::FieldTable<BaseCardItem>& t);

    // IPoolable
    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override;
    void ResetPoolItem() override;
    // IClickable: a tap raises Picked.
    bool IsClickable() const override;
    void OnTapDown() override;
    void OnTapUp() override {}

    engine::Event<BaseCardItem*>& Picked() { return _picked; }
    // Hands the card back to its pool group.
    void ReturnToPool() { _onReturnToPool.Raise(this); }

    engine::Task<> ShowAnimationAsync();
    engine::Task<> HideAnimationAsync();
    engine::Task<> OpenAnimationAsync();
    engine::Task<> CloseAnimationAsync();
    // Flies face up to `point`, grown by `scale`, above the other cards (`order`).
    engine::Task<> FlyToAsync(glm::vec3 point, float scale, float seconds, int order);
    // Says the card's content; waits the voice's length, or SilentVoiceSeconds without a clip.
    engine::Task<> PlayLocalizedAudioAsync();

    // Two cards are a pair when their audio identities are equal.
    bool IsEqual(const BaseCardItem& other) const { return AudioEnum.IsSet() && AudioEnum == other.AudioEnum; }
    void Dispose();
    void SetCommonSortingOrder(int order);
    void SetBackData(const CardBackData& backData);
    void SetAudioData(engine::Handle<core::audio::AudioController> audioController, games::Language language);
    void SetAudioKey(engine::EnumKey key) { AudioEnum = key; }
    void Initialize(const std::string& localizationKey) { LocalizationKey = localizationKey; }
    const std::string& GetLocalizationKey() const noexcept { return LocalizationKey; }
    // The face content that is mirrored while closed; none for animals.
    virtual engine::Transform* MirroredContent() { return nullptr; }

protected:
    virtual void UpdateSortOrder(bool open);

    float ShowAnimationDuration = 0.3f;
    float HideAnimationDuration = 0.3f;
    float OpenAnimationDuration = 0.35f;
    float CloseAnimationDuration = 0.35f;
    int OpenedBackOrder = 1, OpenedFrameOrder = 2, OpenedAnimalOrder = 3;
    int ClosedBackOrder = 3, ClosedFrameOrder = 2, ClosedAnimalOrder = 1;
    engine::Handle<engine::SpriteRenderer> Back;
    engine::Handle<engine::SpriteRenderer> Frame;
    engine::Handle<engine::SortingGroup> SortingGroup;

    engine::Ref<engine::Tween> ScaleTween;
    engine::Ref<engine::Tween> RotateTween;
    engine::EnumKey AudioEnum;
    engine::Handle<core::audio::AudioController> AudioController;
    games::Language Language = games::Language::English;
    std::string LocalizationKey;

private:
    engine::Task<> TurnAsync(float degrees, float duration, bool open);

    engine::Event<foundation::IPoolable*> _onReturnToPool;
    engine::Event<BaseCardItem*> _picked;
};

// An animated animal that stands still on the first frame of its idle until it wins.
class SpineCardItem final : public BaseCardItem {
public:
    static constexpr const char* IdleAnimationName = "idle";
    static constexpr const char* WiningAnimationName = "active animation";
    static constexpr const char* FirstVoiceEventName = "opened mouth";
    static constexpr const char* SecondVoiceEventName = "sound";

    static void Fields(engine::FieldTable<SpineCardItem>& t);
    void SetSpineAnimation(engine::Ref<engine::SkeletonData> data);
    // Plays the winning animation once, saying the animal's name at each of its voice events.
    engine::Task<> PlayAnimalWiningAnimationAsync(games::Language language);

protected:
    void UpdateSortOrder(bool open) override;

private:
    engine::Handle<engine::SkeletonAnimation> _skeletonAnimation;
    engine::Handle<engine::SkeletonRenderer> _skeletonMeshRenderer;
};

class SpriteCardItem final : public BaseCardItem {
public:
    static void Fields(engine::FieldTable<SpriteCardItem>& t);
    void SetSprite(engine::Ref<engine::Sprite> sprite);
    engine::Transform& MainImageTransform() const { return _mainImageSpriteRenderer->GetTransform(); }
    engine::Transform* MirroredContent() override { return &MainImageTransform(); }

protected:
    void UpdateSortOrder(bool open) override;

private:
    engine::Handle<engine::SpriteRenderer> _mainImageSpriteRenderer;
};

// A number or a letter.
class TextCardItem final : public BaseCardItem {
public:
    static void Fields(engine::FieldTable<TextCardItem>& t);
    void SetText(const std::string& text, glm::vec4 colour);
    engine::Transform& CharacterTransform() const { return _character->GetTransform(); }
    engine::Transform* MirroredContent() override { return &CharacterTransform(); }
    const std::string& Text() const;

protected:
    void UpdateSortOrder(bool open) override;

private:
    engine::Handle<engine::TextRenderer> _character;
};

}  // namespace games::memory_cards
