/*
 * Records each opened link as one JSON line through a shared, function-local Outbox.
 */
#include "integrations/outbox/opened_links.hpp"

#include "integrations/outbox/outbox.hpp"

namespace integrations {

void OpenedLinks::Open(const std::string& url) {
    static Outbox outbox("opened_links");
    outbox.Append({{"url", url}});
}

}  // namespace integrations
