#pragma once
// Plays a composite chosen in a scene on the mascot: from a scene event (Play), or, while a
// window is given, whenever the space key is typed there.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/window/window.hpp"
#include "games/elements/mascot/animation_tibo.hpp"

#include <string>

namespace games::mascot {

class TiboAnimationPlayer final : public engine::Component {
public:
    static void Fields(engine::FieldTable<TiboAnimationPlayer>& t);

    void Play();
    // Where the space key plays; none by default.
    void SetWindow(engine::Handle<engine::Window> window);

    // Keeps the names and the values in step, as a scene editor does when a field changes: with
    // useString the names decide (a name that is no member changes nothing), else the values do.
    void Validate();

    engine::Handle<engine::SkeletonAnimation> _animator;
    bool _useString = false;
    std::string _animationString;
    std::string _transitAnimationString;
    AnimationTibo _animation = AnimationTibo::Wait;
    AnimationTibo _transitAnimation = AnimationTibo::Wait;
    bool _needTransition = false;
    bool _immediateTransition = false;
    bool _holdPreviousAnimation = false;
    float _duration = -1;  // seconds

protected:
    void OnDisabled() override;

private:
    void OnTextTyped(const std::string& text);

    engine::Handle<engine::Window> _window;
};

}  // namespace games::mascot
