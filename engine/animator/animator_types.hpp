#pragma once
// Registers what scenes and data assets of this module name: the Animator component and the
// AnimatorController data asset with its enumerations.

namespace engine {

class TypeRegistry;

void RegisterAnimatorTypes(TypeRegistry& registry);

}  // namespace engine
