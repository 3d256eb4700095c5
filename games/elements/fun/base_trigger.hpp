#pragma once
// What starts a launch of a fun element: a timer after the scene starts, a touch, a collision.
// A trigger raises Triggered; every fun element that lists it subscribes, injects it and calls its
// Initialize once (so a trigger serving two launches is initialised twice).

#include "engine/core/event.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"

#include <cstdint>

namespace engine {
class Container;
}

namespace games::fun {

PELLO_ENUM(TriggerType, int32_t, None = 0, Click = 1, FingerDown = 2, FingerUp = 3, Collision = 4, Start = 5)

class BaseTrigger : public engine::Component {
public:
    static void Fields(engine::FieldTable<BaseTrigger>& t);

    engine::Event<> Triggered;

    TriggerType Type() const noexcept { return _triggerType; }
    void SetType(TriggerType type) noexcept { _triggerType = type; }

    // Hands the trigger its services: triggers with a Construct override this as `c.Inject(*this)`.
    virtual void InjectFrom(engine::Container& container) {}
    virtual void Initialize() {}

protected:
    TriggerType _triggerType = TriggerType::None;
};

}  // namespace games::fun
