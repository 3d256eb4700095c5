/*
 * Looks up clip lengths and resets parameters through the animator's controller.
 */
#include "foundation/engine_extensions/animator_extensions.hpp"

namespace foundation {

float AnimatorExtensions::GetClipLength(const engine::Animator& animator, std::string_view clipName) {
    try {
        const engine::AnimationClip* clip = animator.Controller().FindClip(clipName);
        // Callers must test for a negative result before using it as a time.
        return clip ? clip->duration : -1.0f;
    } catch (const std::logic_error&) {
        return -1.0f;  // no controller yet
    }
}

void AnimatorExtensions::ResetParameters(engine::Animator& animator) {
    // The controller supplies names and types, and the values are set on the animator. There is no
    // catch here, so an exception from Controller() reaches the caller.
    for (const auto& [name, type] : animator.Controller().parameters) {
        switch (type) {
            case engine::ParameterType::Float:
                animator.SetFloat(name, 0);
                break;
            case engine::ParameterType::Int:
                animator.SetInteger(name, 0);
                break;
            case engine::ParameterType::Bool:
                animator.SetBool(name, false);
                break;
            case engine::ParameterType::Trigger:
                break;
        }
    }
}

}  // namespace foundation
