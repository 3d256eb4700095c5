/*
 * Hands out stored events after replacing provisional session numbers with ones based on the
 * session manager, which is held by reference and must outlive the buffer.
 */
#include "integrations/analytics/event_buffer.hpp"

namespace integrations {

EventBuffer::EventBuffer(SessionManager& sessionManager, std::string bufferKey)
    : Buffer<AnalyticEvent>(std::move(bufferKey)), _sessionManager(sessionManager) {}

std::vector<std::shared_ptr<AnalyticEvent>> EventBuffer::GetRange(size_t& count) {
    // Only the front event is tested. If it is provisional, a request for 5 of 30 events returns
    // all 30.
    if (count != 0 && !BufferData.empty() && BufferData.front()->SessionId < 0) {
        UpdateEventsSessionIds();
        count = BufferData.size();
    }
    return Buffer<AnalyticEvent>::GetRange(count);
}

std::shared_ptr<AnalyticEvent> EventBuffer::Get(size_t id) {
    if (id >= BufferData.size()) return nullptr;
    if (BufferData[id]->SessionId < 0) UpdateEventsSessionIds();
    return BufferData[id];
}

void EventBuffer::Remove(const std::shared_ptr<AnalyticEvent>& event) {
    // Compares pointers, so an equal copy of an event is not found and nothing is stored.
    auto found = std::find(BufferData.begin(), BufferData.end(), event);
    if (found == BufferData.end()) return;
    BufferData.erase(found);
    Store();
}

void EventBuffer::UpdateEventsSessionIds() {
    // With current session 7, a stored -3 becomes 7 + (3 - 1) = 9.
    for (auto& event : BufferData)
        if (event->SessionId < 0) event->SessionId = _sessionManager.Session() + (-event->SessionId - 1);
}

}  // namespace integrations
