/*
 * Stands in for a real transporter without reading the endpoint or the body. The blocking calls
 * return a new response object, the task forms wrap one in a finished task, and the routine forms
 * hand one to the callback when the routine is run. The object keeps no state, so calls do not
 * affect one another.
 */
#pragma once
// The null transporter: every call answers a NullWebResponse at once and sends nothing.

#include "services/web/web_transporter.hpp"

namespace services::web {

class NullWebTransporter final : public IWebTransporter {
public:
    WebResponse Get(const Endpoint&) override { return std::make_shared<NullWebResponse>(); }
    engine::Task<WebResponse> GetAsync(std::shared_ptr<const Endpoint>) override {
        return engine::Task<WebResponse>::FromResult(WebResponse(std::make_shared<NullWebResponse>()));
    }
    WebResponse Post(const Endpoint&, const std::string&) override { return std::make_shared<NullWebResponse>(); }
    engine::Task<WebResponse> PostAsync(std::shared_ptr<const Endpoint>, std::string) override {
        return engine::Task<WebResponse>::FromResult(WebResponse(std::make_shared<NullWebResponse>()));
    }
    engine::Ref<WebRoutine> PostRoutine(std::shared_ptr<const Endpoint>, std::string,
                                        ResponseCallback callback) override;
    engine::Ref<WebRoutine> GetRoutine(std::shared_ptr<const Endpoint>, ResponseCallback callback) override;
};

}  // namespace services::web
