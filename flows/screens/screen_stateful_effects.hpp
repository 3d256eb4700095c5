#pragma once
// What a flow screen plays when it is shown or left. The effects components that implement it
// are authored with the template; a screen without any plays nothing.

#include "engine/core/object.hpp"
#include "engine/tasks/task.hpp"
#include "flows/screens/screen_event.hpp"

namespace flows::screens {

class IScreenStatefulEffects : public virtual engine::Object {
public:
    // Completes when the event's effects have finished, or quietly when they were cut off.
    virtual engine::Task<> PlayAsync(ScreenEvent screenEvent) = 0;
    virtual void Stop() = 0;
};

class NullScreenStatefulEffects final : public IScreenStatefulEffects {
public:
    engine::Task<> PlayAsync(ScreenEvent) override { return engine::Task<>::Completed(); }
    void Stop() override {}
};

}  // namespace flows::screens
