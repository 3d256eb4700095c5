/*
 * Routes web calls to one of two transporters held in a single process-wide state. The state is
 * filled on first use, and again on the first use after Reset. Each call asks Transporter() for
 * the active one, so a change of the log switch affects later calls and not those already started.
 */
#include "services/web/rest_api.hpp"

#include "services/web/data_transporter.hpp"
#include "services/web/debug_web_transporter.hpp"

namespace services::web {
namespace {

// The raw pointer owns nothing: it refers to one of the two Refs beside it and must be changed
// together with them.
struct RestApiState {
    bool logEnabled = false;
    engine::Ref<IWebTransporter> defaultTransporter;
    engine::Ref<IWebTransporter> debugTransporter;
    IWebTransporter* transporter = nullptr;
};

// An empty defaultTransporter marks a state not yet filled. The debug transporter wraps the
// default one, so the default has to be made first.
RestApiState& State() {
    static RestApiState state;
    if (!state.defaultTransporter) {
        state.defaultTransporter = engine::New<DataTransporter>();
        state.debugTransporter = engine::New<DebugWebTransporter>(state.defaultTransporter);
        state.transporter = state.logEnabled ? state.debugTransporter.Raw() : state.defaultTransporter.Raw();
    }
    return state;
}

// Awaiting here, not handing out the transporter's own task, keeps the transporter alive meanwhile.
engine::Task<WebResponse> Forward(engine::Ref<IWebTransporter> transporter, engine::Task<WebResponse> task) {
    co_return co_await task;
}

}  // namespace

bool RestAPI::LogEnabled() { return State().logEnabled; }

void RestAPI::SetLogEnabled(bool enabled) {
    auto& state = State();
    if (state.logEnabled == enabled) return;
    state.logEnabled = enabled;
    state.transporter = enabled ? state.debugTransporter.Raw() : state.defaultTransporter.Raw();
}

IWebTransporter& RestAPI::Transporter() { return *State().transporter; }

WebResponse RestAPI::Get(const Endpoint& endpoint) { return Transporter().Get(endpoint); }

engine::Task<WebResponse> RestAPI::GetAsync(std::shared_ptr<const Endpoint> endpoint) {
    // This extra reference goes into Forward's coroutine, so a Reset during the transfer cannot
    // destroy the transporter under its own task.
    engine::Ref<IWebTransporter> transporter(&Transporter());
    // The reference is copied, not moved: the same expression also calls through it, and the order
    // in which arguments are evaluated is not fixed.
    return Forward(transporter, transporter->GetAsync(std::move(endpoint)));
}

WebResponse RestAPI::Post(const Endpoint& endpoint, const std::string& body) {
    return Transporter().Post(endpoint, body);
}

engine::Task<WebResponse> RestAPI::PostAsync(std::shared_ptr<const Endpoint> endpoint, std::string body) {
    engine::Ref<IWebTransporter> transporter(&Transporter());
    return Forward(transporter, transporter->PostAsync(std::move(endpoint), std::move(body)));
}

engine::Ref<WebRoutine> RestAPI::PostRoutine(std::shared_ptr<const Endpoint> endpoint, std::string body,
                                             ResponseCallback callback) {
    return Transporter().PostRoutine(std::move(endpoint), std::move(body), std::move(callback));
}

engine::Ref<WebRoutine> RestAPI::GetRoutine(std::shared_ptr<const Endpoint> endpoint, ResponseCallback callback) {
    return Transporter().GetRoutine(std::move(endpoint), std::move(callback));
}

void RestAPI::Reset() {
    // The client is shut down before the transporters are released.
    HttpClient::Shutdown();
    auto& state = State();
    state = RestApiState{};
}

}  // namespace services::web
