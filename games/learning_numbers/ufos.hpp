#pragma once
// The space numbers UFOs: pooled saucers that each carry a number, take taps, and play a gentle
// idle float, a highlight shake, a wrong-tap wobble, a hint shake, the number's appearance and,
// after a right tap, a jolt and the flight out of the picture. The factory hands out a group
// numbered 1 to N in one colour skin.

#include "engine/core/event.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/pools/pools.hpp"
#include "games/framework/input/touch_controllers.hpp"
#include "games/framework/learning/element_colors.hpp"

#include <memory>
#include <vector>

namespace games::learning_numbers {

// An authored skin: the colours of the two parts and of the number.
struct UfoSkin {
    glm::vec4 BasePartColor{1};
    glm::vec4 BottomPartColor{1};
    glm::vec4 NumberColor{1};
    static void Fields(engine::FieldTable<UfoSkin>& t);
    UfoColors Colors() const;
};

class UfoBehaviour final : public engine::Component, public foundation::IPoolable, public IClickable {
public:
    static constexpr float HighlightSeconds = 0.5f;
    static constexpr glm::vec3 HighlightStrength{0.35f, 0.35f, 0};
    static constexpr float WrongColorIn = 0.05f;
    static constexpr float WrongColorOut = 0.5f;
    static constexpr float ShakeStrength = 0.3f;
    static constexpr int ShakeLoops = 6;
    static constexpr float EndJoltSeconds = 0.15f;
    static constexpr glm::vec3 NumberPunch{0.15f, 0.15f, 0.15f};

    static void Fields(engine::FieldTable<UfoBehaviour>& t);

    // Authored.
    float speed = 4;
    float minIdleTime = 1.2f;
    float maxIdleTime = 1.5f;
    float idleAmplitude = 0.1f;
    float shakeTime = 0.2f;
    float shakeRotation = 4;
    float rotationForce = 0.3f;
    float animationDuration = 1;
    glm::vec2 endMoveAmplitude{0.2f, 0.2f};
    int endVibrato = 3;
    int endRandomness = 90;
    float endAnimationForce = 10;
    float wrongDuration = 0.4f;
    glm::vec4 numberWrongColor{1, 0.3f, 0.3f, 1};

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override;
    void ResetPoolItem() override;

    bool IsClickable() const override { return _isClickable; }
    void SetClickable(bool clickable) { _isClickable = clickable; }
    // Raises Clicked once, until an animation makes the UFO clickable again.
    void OnTapDown() override;
    void OnTapUp() override {}

    void SetColors(glm::vec4 basePartColor, glm::vec4 bottomPartColor, glm::vec4 numberColor);
    void SetText(int number);
    void Show();
    void Hide();
    // Taps no longer hit the UFO.
    void Disable();
    // The fly-in ended: the UFO keeps this place and floats.
    void EndStartAnimation();

    void PlayIdle();
    void PlayHighLight();
    void WrongChoice();
    // The hint's shake; ends early, the tween killed, when `token` is cancelled.
    engine::Task<> ShakeAsync(engine::CancellationToken token);
    engine::Task<> ShowNumberAsync();
    // After a right tap: a jolt, the number goes, and the UFO flies to `endPoint`.
    engine::Task<> EndChoiceAsync(glm::vec3 endPoint);
    engine::Ref<engine::Tween> HideNumber();
    void StopActiveSequence();
    void SetActiveParticles(bool active);

    int UfoNumber() const noexcept { return _ufoNumber; }
    engine::Event<UfoBehaviour*>& Clicked() { return _clicked; }
    engine::Collider& Collider() const { return *_collider; }
    engine::TextRenderer& Number() const { return *_number; }

protected:
    void OnDestroyed() override;

private:
    void SetNumberColor(glm::vec4 color);
    void BackToIdle();
    engine::Transform& Body() const;

    engine::Handle<engine::SpriteRenderer> _baseSprite;
    engine::Handle<engine::SpriteRenderer> _bottomSprite;
    std::vector<engine::Handle<engine::ParticleSystem>> _flyParticles;
    engine::Handle<engine::TextRenderer> _number;
    engine::Handle<engine::Collider> _collider;

    engine::Ref<engine::Tween> _activeUfoSequence;
    engine::Ref<engine::Tween> _numberSequence;
    engine::Ref<engine::Tween> _flight;
    glm::vec3 _startPosition{0};
    glm::vec4 _numberColor{1};
    bool _isClickable = false;
    int _ufoNumber = 0;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
    engine::Event<UfoBehaviour*> _clicked;
};

class UfosFactory final : public engine::Component {
public:
    struct PoolTask {
        engine::Handle<engine::SceneObject> Prefab;
        int Capacity = 0;
        static void Fields(engine::FieldTable<PoolTask>& t);
    };

    static void Fields(engine::FieldTable<UfosFactory>& t);

    // Once; later calls do nothing.
    void Initialize();
    // UFOs numbered 1 to `count` in one skin drawn at random, in number order, hidden.
    std::vector<engine::Handle<UfoBehaviour>> GetItems(int count);
    // Throws std::logic_error "Wrong item in pool task of UfosFactory" when the pool's item is no UFO.
    engine::Handle<UfoBehaviour> GetItem(int number, glm::vec4 numberColor, glm::vec4 baseColor, glm::vec4 bottomColor);

private:
    PoolTask _poolTask;
    std::vector<UfoSkin> _ufosSkins;
    std::unique_ptr<foundation::PoolFactory> _poolFactory;
};

}  // namespace games::learning_numbers
