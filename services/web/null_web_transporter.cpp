/*
 * Builds a routine that, when run, passes a NullWebResponse to its callback; the endpoint and the
 * body are dropped unread.
 */
#include "services/web/null_web_transporter.hpp"

namespace services::web {
namespace {

class NullRoutine final : public WebRoutine {
public:
    explicit NullRoutine(ResponseCallback callback) : _callback(std::move(callback)) {}
    engine::Task<> Run() override {
        // An empty callback is allowed and skipped. Nothing here suspends, so the callback has
        // returned before the routine ends.
        if (_callback) _callback(std::make_shared<NullWebResponse>());
        co_return;
    }

private:
    ResponseCallback _callback;
};

}  // namespace

engine::Ref<WebRoutine> NullWebTransporter::PostRoutine(std::shared_ptr<const Endpoint>, std::string,
                                                        ResponseCallback callback) {
    return engine::New<NullRoutine>(std::move(callback));
}

engine::Ref<WebRoutine> NullWebTransporter::GetRoutine(std::shared_ptr<const Endpoint>, ResponseCallback callback) {
    return engine::New<NullRoutine>(std::move(callback));
}

}  // namespace services::web
