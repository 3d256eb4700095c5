#pragma once
// The boxes that take the garbage of their picture and are pressed at the end, the gift boxes
// that then come in and open on a tap (or by themselves), and Tibo in his hard hat, who nods or
// shakes his head at every drop.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/sort_garbage/sort_garbage_enums.hpp"

#include <functional>
#include <memory>
#include <string>

namespace games::sort_garbage {

class BoxBehaviour final : public engine::Component {
public:
    static constexpr float ArriveSeconds = 0.7f;
    static constexpr float PictureGrowSeconds = 0.5f;
    static constexpr float SwallowSeconds = 0.7f;
    static constexpr float PressSeconds = 0.7f;
    static constexpr float PressedPause = 0.5f;
    static constexpr float FadeSeconds = 1;

    static void Fields(engine::FieldTable<BoxBehaviour>& t);

    // The box's picture is made now (read ahead first where it can be) and let go when the box is
    // pressed away.
    void Initialize(const engine::LazyAssetRef<engine::Sprite>& picture, MaterialType type,
                    engine::Handle<GamePartHost> game);
    // The key of the garbage picture the box takes.
    const std::string& GarbagePicture() const noexcept { return _garbageSpriteRenderer->ShownPicture().Name(); }
    MaterialType CorrectMaterialType() const noexcept { return _correctMaterialType; }
    // Slides in to its place and shows its picture.
    void PlayStartAnimation();
    // Takes the piece in; `done` runs once it is inside.
    void HideGarbageInBox(engine::SceneObject& item, std::function<void()> done);
    // The press comes down, the box goes in a puff of smoke, and the press goes back up.
    engine::Task<> PlayPressAnimationAsync();
    void Reset();

protected:
    void OnCreated() override;

private:
    engine::Handle<engine::SpriteRenderer> _boxSpriteRenderer;
    engine::Handle<engine::SpriteRenderer> _garbageSpriteRenderer;
    engine::Handle<engine::SceneObject> _garbageSpriteHolder;
    engine::Handle<engine::SceneObject> _garbageSpriteBackground;
    engine::Handle<engine::SceneObject> _endPosition;
    engine::Handle<engine::SceneObject> _endGarbagePosition;
    engine::Handle<engine::SceneObject> _press;
    engine::Handle<engine::SceneObject> _startPressPosition;
    engine::Handle<engine::SceneObject> _endPressPosition;
    engine::Handle<engine::ParticleSystem> _whiteSmokeParticles;
    engine::Handle<GamePartHost> _game;
    glm::vec2 _startPosition{0};
    MaterialType _correctMaterialType = MaterialType::None;
};

class PresentBoxBehaviour final : public engine::Component {
public:
    static constexpr float InactivityTime = 10;
    static constexpr float ArriveSeconds = 1;
    static constexpr float ArriveDepth = -5;
    static constexpr float IdlePause = 2;
    static constexpr float AfterOpenPause = 1;
    static constexpr float RevealSeconds = 1;
    static constexpr float RevealPause = 1.5f;
    static constexpr const char* IdleAnimation = "gift_box_idle_2";
    static constexpr const char* OpenAnimation = "gift_box_open";

    static void Fields(engine::FieldTable<PresentBoxBehaviour>& t);

    // The prize's picture is made when the gift box comes in and let go when it leaves.
    void Initialize(const engine::LazyAssetRef<engine::Sprite>& prize, engine::Handle<GamePartHost> game,
                    bool autoStartInactivityTimer);
    // Comes in; the first gift box then starts its own timer.
    void PlayStartAnimation();
    // Opens by itself after InactivityTime unless tapped first.
    engine::Task<> StartInactivityTimerAsync();
    void Clicked();
    bool IsOpened() const noexcept { return _isOpened; }
    bool IsTimerRunning() const noexcept { return _timerRunning; }
    const engine::Sprite* Prize() const { return _prizeSpriteRenderer->sprite.Raw(); }
    void Reset();

    engine::Event<>& PresentOpened() noexcept { return _presentOpened; }
    engine::Event<>& PrizeShown() noexcept { return _prizeShown; }

protected:
    void OnDestroyed() override;

private:
    engine::Task<> IdleLoopAsync();
    engine::Task<> PlayOpenAnimationAsync();
    void CancelTimer();

    engine::Handle<engine::SkeletonAnimation> _prizeBox;
    engine::Handle<engine::SpriteRenderer> _prizeSpriteRenderer;
    engine::Handle<engine::BoxCollider2D> _boxCollider2D;
    glm::vec2 _startPosition{0};
    glm::vec2 _endPosition{0};
    engine::Handle<GamePartHost> _game;
    // Each timer started waits on the generation it began in; a tap or a reset moves it on.
    int _timerGeneration = 0;
    bool _hasTimer = false;
    bool _timerRunning = false;
    bool _autoStartInactivityTimer = false;
    bool _isOpened = false;
    engine::Event<> _presentOpened;
    engine::Event<> _prizeShown;
};

class TiboBehaviour final : public engine::Component {
public:
    static void Fields(engine::FieldTable<TiboBehaviour>& t);

    void PlayIdleAnimation();
    void PlayCorrectAnimation() { PlayAnimation(_correctAnimation); }
    void PlayWrongAnimation() { PlayAnimation(_wrongAnimation); }
    // Plays the clip once at once, then idles again.
    void PlayAnimation(const std::string& animation);
    const std::string& CurrentAnimation() const noexcept { return _current; }

protected:
    void OnStarted() override;
    void Update(const engine::FrameTime& time) override;

private:
    engine::Handle<engine::SkeletonAnimation> _skeletonAnimation;
    foundation::RandomList<std::string> _idleAnimations{{"tibo_helmet_idle_1", "tibo_helmet_idle_2"}};
    std::string _correctAnimation = "tibo_helmet_yes";
    std::string _wrongAnimation = "tibo_helmet_no";
    std::string _current;
    engine::Ref<engine::TrackEntry> _entry;
};

}  // namespace games::sort_garbage
