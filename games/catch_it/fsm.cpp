/*
 * Runs a state machine in which each state maps transitions to target state IDs and the system
 * holds the states and the current one. The first state added becomes current; PerformTransition
 * then asks it for the target ID and finds the state with that ID. Invalid requests are logged and
 * ignored rather than thrown, so the machine stays where it was.
 */
#include "games/catch_it/fsm.hpp"

#include "foundation/log/dev_log.hpp"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>

namespace games::catch_it {

using foundation::DevLog;

// Falls back to the raw type name when demangling fails. The text is copied into the string before
// the buffer is freed, and freeing a null pointer does nothing.
std::string ClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);  // NOLINT(cppcoreguidelines-no-malloc): the demangler's own buffer
    return name;
}

void FSMState::AddTransition(Transition trans, StateID id) {
    if (trans == Transition::NullTransition) {
        DevLog::LogMessage("FSMState ERROR: NullTransition is not allowed for a real transition");
        return;
    }
    if (id == StateID::NullStateID) {
        DevLog::LogMessage("FSMState ERROR: NullStateID is not allowed for a real ID");
        return;
    }
    // The first target registered for a transition stays; a later one is logged and dropped.
    if (_map.contains(trans)) {
        DevLog::LogMessage(
            fmt::format("FSMState ERROR: State {} already has transition {}Impossible to assign to "
                        "another state",
                        engine::EnumName(StateId), engine::EnumName(trans)));
        return;
    }
    _map.emplace(trans, id);
}

// NullStateID means that the transition is not mapped, which is why AddTransition refuses it as a
// target.
StateID FSMState::GetOutputState(Transition trans) const {
    auto found = _map.find(trans);
    return found == _map.end() ? StateID::NullStateID : found->second;
}

void FSMSystem::AddState(engine::Ref<FSMState> state) {
    if (!state) {
        DevLog::LogMessage("FSM ERROR: Null reference is not allowed");
        return;
    }
    if (_states.empty()) {
        // The raw pointer and the ID are read before the reference is moved into the list, which
        // keeps the state alive. DoBeforeEntering is not called for this first state.
        _currentState = state.Raw();
        _currentStateID = state->ID();
        _states.push_back(std::move(state));
        return;
    }
    // IDs must be unique, because PerformTransition stops at the first state that matches.
    for (const auto& existing : _states)
        if (existing->ID() == state->ID()) {
            DevLog::LogMessage(fmt::format("FSM ERROR: Impossible to add state {} because state has already been added",
                                           engine::EnumName(state->ID())));
            return;
        }
    _states.push_back(std::move(state));
}

void FSMSystem::PerformTransition(Transition trans) {
    if (!_currentState) {
        DevLog::LogMessage("FSM ERROR: Current state is null");
        return;
    }
    if (trans == Transition::NullTransition) {
        DevLog::LogMessage("FSM ERROR: NullTransition is not allowed for a real transition");
        return;
    }
    StateID id = _currentState->GetOutputState(trans);
    if (id == StateID::NullStateID) {
        DevLog::LogMessage(fmt::format("FSM ERROR: State {} does not have a target state  for transition {}",
                                       engine::EnumName(_currentStateID), engine::EnumName(trans)));
        return;
    }
    _currentStateID = id;
    for (const auto& state : _states)
        if (state->ID() == id) {
            // The old state leaves before the pointer changes, and the new one is already current
            // when it enters, so a transition performed from DoBeforeEntering starts from the new
            // state.
            _currentState->DoBeforeLeaving();
            _currentState = state.Raw();
            _currentState->DoBeforeEntering();
            return;
        }
}

// Calls Clear on each state but keeps them all in the list, and the current state stays selected.
void FSMSystem::ClearStates() {
    for (const auto& state : _states) state->Clear();
}

void FSMSystem::LogWrongType(StateID id, const std::type_info& type) {
    DevLog::LogMessage(
        fmt::format("FSM ERROR: State with ID {} is not of type {}", engine::EnumName(id), ClassName(type)));
}

}  // namespace games::catch_it
