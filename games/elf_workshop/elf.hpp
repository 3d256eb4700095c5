#pragma once
// The elf beside the tree, who greets the child, answers a tap, throws each finished toy onto its
// place along a curve and cheers when the tree is full; and the elf's hand, which reaches into the
// workshop, takes the finished toy from the bench and pulls it away.

#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "games/elements/mascot/base_spine_object_control.hpp"
#include "games/elements/paths/bezier_path.hpp"
#include "games/elf_workshop/toy_views.hpp"
#include "games/framework/input/touch_controllers.hpp"

#include <functional>
#include <string_view>

namespace games::elf_workshop {

class ChristmasElfBehaviour final : public engine::Component, public IClickable {
public:
    static constexpr std::string_view HelloAnimationKey = "Elf_Hello";
    static constexpr std::string_view WinAnimationKey = "Elf_Win";
    static constexpr std::string_view IdleAnimationKey = "Idle";
    static constexpr std::string_view ThrowAnimationKey = "Elf_Throw";
    static constexpr std::string_view ClapAnimationKey = "Elf_Clap";

    static void Fields(engine::FieldTable<ChristmasElfBehaviour>& t);

    // Idles, and takes taps.
    void Initialize();
    void Show() { Owner().SetActive(true); }
    void Hide() { Owner().SetActive(false); }
    // Each plays once with taps off, then idles and takes them again.
    void Hello() { React(HelloAnimationKey); }
    void Win() { React(WinAnimationKey); }
    // Throws the toy from its hand along `path` onto `target`, then runs `completion`; no taps
    // until the toy has landed.
    void ThrowToy(engine::Transform& target, engine::Handle<ToyView> toy, paths::BezierPath& path,
                  std::function<void()> completion);
    // Carries `moved` along the path over `duration` seconds, then runs `completion`.
    void MoveRoutine(engine::Transform& moved, paths::BezierPath& path, float duration, engine::Ease ease,
                     std::function<void()> completion);
    // Puts `moved` at the path's point `t` (0 to 1), at depth 0.
    static void Move(engine::Transform& moved, const paths::BezierPath& path, float t);

    bool IsClickable() const override { return _isClickable; }
    // Claps or waves, one or the other as a coin falls.
    void OnTapDown() override;
    void OnTapUp() override {}

    float ThrowTime() const noexcept { return _throwTime; }
    float ThrowDuration() const noexcept { return _throwDuration; }
    engine::Transform& Hand() const { return _elfHand->GetTransform(); }

private:
    void React(std::string_view animation);
    engine::Task<> ReactAsync(std::string animation);
    engine::Task<> ThrowAnimationAsync();
    void PlayIdle();

    engine::Handle<mascot::BaseSpineObjectControl> _baseSpineObjectControl;
    engine::Handle<engine::SceneObject> _elfHand;
    float _throwDuration = 1;
    float _throwTime = 1;
    bool _isClickable = false;
};

class ChristmasElfHandBehaviour final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ChristmasElfHandBehaviour>& t);

    // Reaches in, takes the toy, waits holding it and pulls back with it, then runs `completion`;
    // with no toy the completion runs at once.
    void Show(engine::Handle<ToyView> toy, std::function<void()> completion);
    // Pulls back and goes, then runs `completion`.
    void Hide(std::function<void()> completion);
    // Gone at once, at its hidden place.
    void Hide();
    void Reset();

private:
    void StopTweens();

    glm::vec3 _hideScalse{0.6f};
    glm::vec3 _showScalse{1};
    glm::vec3 _hidePosition{6, -5, 0};
    glm::vec3 _shownPosition{0};
    float _shownDuration = 0.5f;
    float _hideDuration = 0.5f;
    float _takeDuration = 0.3f;
};

}  // namespace games::elf_workshop
