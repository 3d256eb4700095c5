#pragma once
// Queries and resets of an animator's controller.

#include "engine/animator/animator.hpp"

namespace foundation {

class AnimatorExtensions final {
public:
    // The first clip of that exact name, in seconds; -1 when there is none (or no controller).
    static float GetClipLength(const engine::Animator& animator, std::string_view clipName);
    // Floats and ints back to 0, bools to false; triggers are left alone.
    static void ResetParameters(engine::Animator& animator);
};

}  // namespace foundation
