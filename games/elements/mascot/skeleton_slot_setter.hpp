#pragma once
// A component that changes slots of its object's skeleton on its own. A skin change resets every
// slot to the setup pose, so whoever changes the skin asks these to apply themselves again.

#include "engine/core/object.hpp"

#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

namespace games::mascot {

class ISkeletonSlotSetter : public virtual engine::Object {
public:
    virtual void SetSlot() = 0;
};

// Calls SetSlot on every setter of the object, in component order; the failure of one goes to
// `report` and the others still run.
class SceneObjectSlotSetters final {
public:
    static void ApplyAll(const engine::SceneObject& object, const std::function<void(const std::string&)>& report);
};

}  // namespace games::mascot
