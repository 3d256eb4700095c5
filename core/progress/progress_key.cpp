/*
 * Turns a key into JSON text and back; FromJsonText ends in the constructor, so a blank key or
 * source read from text is refused as well.
 */
#include "core/progress/progress_key.hpp"

#include "foundation/common/outside_json.hpp"
#include "foundation/common/string_extensions.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace core::progress {

ProgressKey::ProgressKey(std::string key, ProgressType type, std::string source)
    : _key(std::move(key)), _type(type), _source(std::move(source)) {
    // The members are checked because the parameters have already been moved from.
    if (foundation::StringExtensions::IsNullOrWhiteSpace(_key)) throw std::invalid_argument("key");
    if (foundation::StringExtensions::IsNullOrWhiteSpace(_source)) throw std::invalid_argument("source");
}

std::string ProgressKey::ToJsonText() const {
    // ordered_json writes members in this order, where a plain json object would sort Source
    // before Type.
    nlohmann::ordered_json json{{"Key", _key}, {"Type", static_cast<int>(_type)}, {"Source", _source}};
    return json.dump();
}

ProgressKey ProgressKey::FromJsonText(const std::string& text) {
    auto json = foundation::ParseOutsideJson(text);
    return ProgressKey(json.at("Key").get<std::string>(), static_cast<ProgressType>(json.at("Type").get<int>()),
                       json.at("Source").get<std::string>());
}

}  // namespace core::progress
