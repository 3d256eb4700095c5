/*
 * Picks the error key out of a response's error text; the result is never empty.
 */
#include "integrations/accounts/custom_request_errors.hpp"
#include "foundation/common/outside_json.hpp"

#include <nlohmann/json.hpp>

namespace integrations {

std::string CustomResponseErrorParser::ParseCustomResponseError(const services::web::IWebResponse& response) const {
    if (response.Error().empty()) return std::string(CustomRequestErrors::UnknownError);
    auto json = foundation::ParseOutsideJsonOrDiscarded<nlohmann::json>(response.Error());
    // Discarded JSON is no object. For {"error":""} or {"error":5} no usable key is found either,
    // so the whole text is returned.
    if (json.is_object())
        if (auto found = json.find(AccountErrorKeys::Member); found != json.end() && found->is_string())
            if (auto key = found->get<std::string>(); !key.empty()) return key;
    return response.Error();
}

}  // namespace integrations
