#pragma once
// The small state machine that drives every catch-it character. A state knows its own id and the
// state each transition leads to; the machine holds a character's states and its current one.
// Misuses are written to the developer log and otherwise ignored, so a wrong transition leaves the
// character as it was.

#include "engine/core/object.hpp"
#include "engine/tasks/task.hpp"
#include "games/catch_it/catch_it_enums.hpp"

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace games::catch_it {

// A state's coroutines belong to the task scope its owner names (OwnTaskScope).
class FSMState : public engine::Object {
public:
    StateID ID() const noexcept { return StateId; }

    // Logs and ignores a null transition, a null target and a transition already mapped.
    void AddTransition(Transition trans, StateID id);
    // NullStateID for a transition the state does not map.
    StateID GetOutputState(Transition trans) const;

    // When the machine enters and leaves the state.
    virtual void DoBeforeEntering() {}
    virtual void DoBeforeLeaving() {}
    // Resets the state's own flags.
    virtual void Clear() {}
    // The state's start-up, run by the character right after each transition.
    virtual void Act() = 0;
    // The state's work of one frame.
    virtual engine::Task<> UpdateActAsync() = 0;

protected:
    explicit FSMState(StateID id) : StateId(id) {}
    StateID StateId = StateID::NullStateID;

private:
    std::map<Transition, StateID> _map;
};

class FSMSystem final {
public:
    FSMState* CurrentState() const noexcept { return _currentState; }
    StateID CurrentStateID() const noexcept { return _currentStateID; }
    const std::vector<engine::Ref<FSMState>>& States() const noexcept { return _states; }

    // The first state added becomes current, without entering or acting.
    void AddState(engine::Ref<FSMState> state);
    // Leaves the current state for the one the transition names. A target id that no state bears
    // changes only CurrentStateID.
    void PerformTransition(Transition trans);
    // The state of that id when it is a T (or derives from T); otherwise null, and a logged line.
    template <class T>
    T* GetState(StateID id) const {
        T* found = nullptr;
        for (const auto& state : _states)
            if (state->ID() == id) {
                found = dynamic_cast<T*>(state.Raw());
                break;
            }
        if (!found) LogWrongType(id, typeid(T));
        return found;
    }
    // Every state's own reset; the list and the current state stay.
    void ClearStates();

private:
    static void LogWrongType(StateID id, const std::type_info& type);

    std::vector<engine::Ref<FSMState>> _states;
    FSMState* _currentState = nullptr;
    StateID _currentStateID = StateID::NullStateID;
};

// The readable full name of a class, with its namespaces.
std::string ClassName(const std::type_info& type);

}  // namespace games::catch_it
