#pragma once
// The buffer of analytics events, which rebases provisional (negative) session numbers onto the
// current session when events are taken out.

#include "integrations/analytics/analytic_event.hpp"
#include "integrations/analytics/buffer.hpp"
#include "integrations/analytics/session_manager.hpp"

namespace integrations {

class EventBuffer final : public Buffer<AnalyticEvent> {
public:
    EventBuffer(SessionManager& sessionManager, std::string bufferKey);

    std::vector<std::shared_ptr<AnalyticEvent>> GetRange(size_t& count) override;
    using Buffer<AnalyticEvent>::Get;
    // Null when `id` is out of range.
    std::shared_ptr<AnalyticEvent> Get(size_t id);
    void Remove(const std::shared_ptr<AnalyticEvent>& event);
    // -1 becomes the current session, -2 the next, ...; in memory only until the next store.
    void UpdateEventsSessionIds();

private:
    SessionManager& _sessionManager;
};

}  // namespace integrations
