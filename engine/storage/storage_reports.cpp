/*
 * Logs each storage failure, keeps the latest texts and passes them to receivers, all through one
 * process-wide state behind a mutex. Report and AddReceiver copy what they need under the lock and
 * call receivers after letting it go, so a receiver may itself report, add or remove.
 */
#include "engine/storage/storage_reports.hpp"

#include "engine/core/log.hpp"

#include <deque>
#include <memory>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::deque<std::string> kept;
    // Shared pointers, so that a receiver Report has copied stays alive through its call even if
    // it is removed meanwhile.
    std::vector<std::pair<StorageReports::ReceiverId, std::shared_ptr<StorageReports::Receiver>>> receivers;
    StorageReports::ReceiverId nextId = 0;
};

State& Shared() {
    // Never destroyed: a store may still report while the process ends.
    static auto* state = new State;
    return *state;
}

}  // namespace

void StorageReports::Report(const std::string& text) {
    Log::Error("{}", text);
    State& state = Shared();
    std::vector<std::shared_ptr<Receiver>> receivers;
    {
        std::lock_guard lock(state.mutex);
        state.kept.push_back(text);
        if (state.kept.size() > KeptReports) state.kept.pop_front();
        for (auto& [id, receiver] : state.receivers) receivers.push_back(receiver);
    }
    // Outside the lock: a receiver may write a file whose failure is reported in turn.
    for (auto& receiver : receivers) (*receiver)(text);
}

StorageReports::ReceiverId StorageReports::AddReceiver(Receiver receiver) {
    State& state = Shared();
    auto shared = std::make_shared<Receiver>(std::move(receiver));
    std::vector<std::string> kept;
    ReceiverId id = 0;
    {
        // Registering and copying the kept texts under one lock means a report made at the same
        // moment reaches the receiver once: from this copy or from Report.
        std::lock_guard lock(state.mutex);
        id = ++state.nextId;
        state.receivers.emplace_back(id, shared);
        kept.assign(state.kept.begin(), state.kept.end());
    }
    for (const auto& text : kept) (*shared)(text);
    return id;
}

void StorageReports::RemoveReceiver(ReceiverId id) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.receivers, [id](const auto& entry) { return entry.first == id; });
}

std::vector<std::string> StorageReports::Kept() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    return {state.kept.begin(), state.kept.end()};
}

void StorageReports::Reset() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    // nextId goes on counting, so an id from before the reset matches no later receiver.
    state.kept.clear();
    state.receivers.clear();
}

}  // namespace engine
