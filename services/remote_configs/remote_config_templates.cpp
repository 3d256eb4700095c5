/*
 * Turns a remote-config template, fetched over REST, into plain key and text pairs by evaluating
 * its conditions locally. FetchAsync first tries stored values that are still fresh, then
 * downloads the template, and falls back to the last resolved values when no template can be read.
 * TryDeserializeData does the resolving: Parse reads the JSON, the conditions parser picks the
 * conditions that fit this app, version, build and language, and each parameter takes a fitting
 * conditional value or its default. GetConfigValue then serves the results from _data.
 */
#include "services/remote_configs/remote_config_templates.hpp"

#include "foundation/app_state/app_info.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/storage/savable_base.hpp"
#include "services/web/rest_api.hpp"

#include <cctype>

namespace services::remote_configs {
namespace {

using foundation::DevLog;

const foundation::LogTag& TemplatesTag() {
    static const foundation::LogTag tag{foundation::LogTags::Configs(), foundation::LogTags::Firebase()};
    return tag;
}

// Accepts both a wrapped value and a bare one. A string is taken without its quotes and other JSON
// is dumped: {"value":"12"} gives 12, and a bare true gives true. The contains test must come
// first, since operator[] on a const json requires the key to exist.
std::string ValueText(const nlohmann::json& value) {
    const auto& inner = value.is_object() && value.contains("value") ? value["value"] : value;
    return inner.is_string() ? inner.get<std::string>() : inner.dump();
}

RemoteConfigParameter ReadParameter(const nlohmann::json& json) {
    RemoteConfigParameter parameter;
    if (json.contains("defaultValue")) parameter.DefaultValue = ValueText(json["defaultValue"]);
    if (json.contains("conditionalValues"))
        for (auto it = json["conditionalValues"].begin(); it != json["conditionalValues"].end(); ++it)
            parameter.ConditionalValues.emplace_back(it.key(), ValueText(it.value()));
    return parameter;
}

std::string Lower(std::string text) {
    // The cast matters: tolower is undefined for a negative char, which bytes outside ASCII can
    // be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The expression's part for the key: the first "&&" piece holding it, else the whole expression.
std::optional<std::string> PartOf(const std::string& expression, const std::string& key) {
    if (key.empty() || expression.empty()) throw std::invalid_argument("an expression and a key are needed");
    // For "app.id == 'a' && app.version.>=(['2.1'])" and the key app.version, the first piece
    // lacks the key and the second is returned, leading space included. Cutting the pieces apart
    // keeps one key's operator and values from being read as another's.
    size_t start = 0;
    while (start <= expression.size()) {
        size_t end = expression.find("&&", start);
        if (end == std::string::npos) end = expression.size();
        std::string part = expression.substr(start, end - start);
        if (part.find(key) != std::string::npos) return part;
        // Steps over both characters of "&&". After the last piece this lands beyond the end and
        // stops the loop.
        start = end + 2;
    }
    if (expression.find(key) != std::string::npos) return expression;
    return std::nullopt;
}

std::string OperationOf(const std::string& part) {
    // The search is case-sensitive, so "exactlyMatches" with its capital M does not match here and
    // reaches the next line, where it becomes "==".
    if (part.find("matches") != std::string::npos) return "matches";
    if (part.find("exactlyMatches") != std::string::npos || part.find("contains") != std::string::npos) return "==";
    for (size_t i = 0; i < part.size(); ++i) {
        // At each position the two-character operators are tried first; otherwise ">=" would be
        // read as ">".
        for (const char* op : {"<=", ">=", "!=", "==", ">", "<"})
            if (part.compare(i, std::strlen(op), op) == 0) return op;
    }
    return {};
}

// Collects the texts between pairs of single quotes: ['en', 'de'] gives en and de. Brackets and
// commas are skipped, and a quote that is never closed ends the list without adding a value.
std::vector<std::string> ValuesOf(const std::string& part) {
    std::vector<std::string> values;
    for (size_t open = part.find('\''); open != std::string::npos;) {
        size_t close = part.find('\'', open + 1);
        if (close == std::string::npos) break;
        values.push_back(part.substr(open + 1, close - open - 1));
        open = part.find('\'', close + 1);
    }
    return values;
}

}  // namespace

// Text that does not parse, a root that is no object and a member of the wrong type all end as
// std::invalid_argument, so a caller has one error type to handle. Absent sections are simply left
// out.
RemoteConfigTemplates RemoteConfigTemplates::Parse(const std::string& text) {
    auto json = foundation::ParseOutsideJsonOrDiscarded<nlohmann::json>(text);
    if (json.is_discarded() || !json.is_object()) throw std::invalid_argument("the template is no JSON object");
    try {
        RemoteConfigTemplates templates;
        for (const auto& condition : json.value("conditions", nlohmann::json::array()))
            templates.Conditions.push_back(
                {condition.value("name", std::string()), condition.value("expression", std::string())});
        if (json.contains("parameters"))
            for (auto it = json["parameters"].begin(); it != json["parameters"].end(); ++it)
                templates.Parameters[it.key()] = ReadParameter(it.value());
        // Grouped parameters go into the same map as the ungrouped ones and the group's name is
        // dropped. They are read second, so on an equal key the grouped one replaces the other.
        if (json.contains("parameterGroups"))
            for (const auto& group : json["parameterGroups"])
                if (group.contains("parameters"))
                    for (auto it = group["parameters"].begin(); it != group["parameters"].end(); ++it)
                        templates.Parameters[it.key()] = ReadParameter(it.value());
        if (json.contains("version")) {
            const auto& version = json["version"];
            templates.VersionNumber = version.value("versionNumber", std::string());
            templates.UpdateTime = version.value("updateTime", std::string());
            if (version.contains("updateUser"))
                templates.UpdateUser = version["updateUser"].value("email", std::string());
        }
        return templates;
    } catch (const nlohmann::json::exception& error) {
        throw std::invalid_argument(std::string("template: ") + error.what());
    }
}

// Reads two to four numeric parts. "3" becomes "3.0" and "2." becomes "2.0", while an empty text,
// "1..2" and "1.2b" give nullopt.
std::optional<ParsedVersion> RemoteConfigTemplatesConditionsParser::TryToParseVersion(std::string text) {
    if (text.ends_with(".")) text += "0";
    if (text.find('.') == std::string::npos) text += ".0";
    ParsedVersion version;
    int count = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('.', start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        // The count test refuses a fifth part before anything is written to parts[4].
        if (piece.empty() || count == 4 || !std::all_of(piece.begin(), piece.end(), ::isdigit)) return std::nullopt;
        version.parts[count++] = std::stoi(piece);
        start = end + 1;
    }
    if (count < 2) return std::nullopt;
    return version;
}

bool RemoteConfigTemplatesConditionsParser::IsFitVersion(const ParsedVersion& app, std::string value,
                                                         const std::string& operation) {
    // A pattern is reduced to a plain version: "^1.2.*" becomes "1.2.", which TryToParseVersion
    // reads as 1.2.0.
    if (operation == "matches") std::erase_if(value, [](char c) { return c == '^' || c == '*'; });
    auto parsed = TryToParseVersion(value);
    // The operation is checked before the parsed value, so an unknown one throws even when the
    // value is unreadable too.
    if (operation != ">=" && operation != "<" && operation != ">" && operation != "<=" && operation != "==" &&
        operation != "!=" && operation != "matches")
        throw std::logic_error(operation + " operation not implemented");
    if (!parsed) return false;
    if (operation == ">=") return app >= *parsed;
    if (operation == "<") return app < *parsed;
    if (operation == ">") return app > *parsed;
    if (operation == "<=") return app <= *parsed;
    if (operation == "==") return app == *parsed;
    if (operation == "!=") return app != *parsed;
    // Only the first two parts count, and a second part of 0 stands for any: "^3.*" is read as 3.0
    // and fits 3.7, while "^1.2.*" fits 1.2.9 but not 1.3.
    return app.parts[0] == parsed->parts[0] && (parsed->parts[1] == 0 || parsed->parts[1] == app.parts[1]);
}

// False means that the key is absent or that its part has no known operator or no quoted value.
// Callers then treat the key as setting no limit. The two outputs may have been overwritten even
// so.
bool RemoteConfigTemplatesConditionsParser::TryToParseExpression(const std::string& expression, const std::string& key,
                                                                 std::string& operation,
                                                                 std::vector<std::string>& values) {
    auto part = PartOf(expression, key);
    if (!part) return false;
    operation = OperationOf(*part);
    values = ValuesOf(*part);
    return !operation.empty() && !values.empty();
}

// The tests are joined by "and": the first one that fails rejects the condition, and a key the
// expression does not name is passed over.
bool RemoteConfigTemplatesConditionsParser::TryToFitCondition(const RemoteConfigCondition& condition,
                                                              const std::string& appId, const std::string& appVersion,
                                                              const std::string& buildVersion,
                                                              const std::string& deviceLanguageCode) {
    std::string operation;
    std::vector<std::string> values;
    if (TryToParseExpression(condition.Expression, "app.id", operation, values)) {
        if (operation != "==") throw std::logic_error(operation + " operation not implemented for AppId");
        // Only the first quoted value is compared with the app's id.
        if (appId != values.front()) return false;
    }
    for (auto [key, own] : {std::pair{"app.build", buildVersion}, std::pair{"app.version", appVersion}}) {
        if (!TryToParseExpression(condition.Expression, key, operation, values)) continue;
        // Reached only when the expression limits this key, so an own version that cannot be read
        // throws for those conditions alone.
        auto version = TryToParseVersion(own);
        if (!version) throw std::invalid_argument("Can`t parse version: " + own);
        if (std::none_of(values.begin(), values.end(),
                         [&](const auto& v) { return IsFitVersion(*version, v, operation); }))
            return false;
    }
    // The language test reads its quoted values whatever the operator ("in", "==").
    if (auto part = PartOf(condition.Expression, "device.language"); part && !(values = ValuesOf(*part)).empty())
        if (std::none_of(values.begin(), values.end(),
                         [&](const auto& v) { return Lower(v) == Lower(deviceLanguageCode); }))
            return false;
    return true;
}

bool RemoteConfigTemplatesConditionsParser::TryToGetFitConditions(
    const std::vector<RemoteConfigCondition>& conditions, const std::string& appId, const std::string& appVersion,
    const std::string& buildVersion, const std::string& deviceLanguageCode, std::vector<RemoteConfigCondition>& fit) {
    // Cleared first so that results of an earlier call cannot remain. The fitting conditions keep
    // the order of the template.
    fit.clear();
    for (const auto& condition : conditions)
        if (TryToFitCondition(condition, appId, appVersion, buildVersion, deviceLanguageCode)) fit.push_back(condition);
    return !fit.empty();
}

FirebaseRemoteConfigsLoadingBridgeEditor::FirebaseRemoteConfigsLoadingBridgeEditor(
    std::string cacheKey, std::string appId, std::shared_ptr<const web::Endpoint> configTemplateEndpoint,
    float fetchDelaySeconds, std::string appVersion, std::string buildVersion, std::string deviceLanguageCode)
    : _appId(std::move(appId)),
      _cacheKey(std::move(cacheKey)),
      _fetchDelay(fetchDelaySeconds),
      _appVersion(std::move(appVersion)),
      _buildVersion(std::move(buildVersion)),
      _deviceLanguageCode(std::move(deviceLanguageCode)) {
    // Tested before the endpoint is dereferenced below. The id is tested through _appId because
    // appId has been moved from.
    if (!configTemplateEndpoint) throw std::invalid_argument("configTemplateEndpoint can`t be null");
    if (_appId.empty()) throw std::invalid_argument("appId can`t be null");
    // The identifier is put into the address of a new endpoint; the caller's const one stays
    // unchanged.
    _configTemplateEndpoint = std::make_shared<web::Endpoint>(
        configTemplateEndpoint->TryFormatUrlOrGetOriginal({foundation::AppInfo::Identifier()}));
    _savableBase = std::make_unique<foundation::SavableBase>(std::string(StoreName));
}

FirebaseRemoteConfigsLoadingBridgeEditor::~FirebaseRemoteConfigsLoadingBridgeEditor() = default;

// An unknown key gives an empty text, not an error.
std::string FirebaseRemoteConfigsLoadingBridgeEditor::GetConfigValue(const std::string& key) {
    auto found = _data.find(key);
    return found == _data.end() ? std::string() : found->second;
}

// nullopt means there was no usable template and makes FetchAsync turn to its stored values. An
// empty map is a valid answer from a template without parameters.
std::optional<std::map<std::string, std::string>> FirebaseRemoteConfigsLoadingBridgeEditor::TryDeserializeData(
    const std::string& json) const {
    if (json.empty()) return std::nullopt;
    RemoteConfigTemplates templates;
    try {
        templates = RemoteConfigTemplates::Parse(json);
    } catch (const std::exception& error) {
        DevLog::LogError(TemplatesTag(), error.what());
        return std::nullopt;
    }
    std::vector<RemoteConfigCondition> fit;
    // The returned bool is not needed: when nothing fits, fit is empty and each parameter below
    // keeps its default.
    RemoteConfigTemplatesConditionsParser::TryToGetFitConditions(templates.Conditions, _appId, _appVersion,
                                                                 _buildVersion, _deviceLanguageCode, fit);
    DevLog::LogMessage(TemplatesTag(), [&] {
        std::string names;
        for (const auto& condition : fit) names += condition.Name + " ";
        auto gold = [](std::string text) {
            return foundation::FormatExtension::Color(std::move(text), foundation::LogColor::Gold);
        };
        return "Current condition in usage: " + (fit.empty() ? std::string("Default") : names) +
               "\nupdate time: " + gold(templates.UpdateTime) + "\nversion number: " + gold(templates.VersionNumber) +
               "\nupdate user: " + gold(templates.UpdateUser);
    });
    std::map<std::string, std::string> values;
    for (const auto& [key, parameter] : templates.Parameters) {
        std::string from = "Default";
        // Starts from the default, and the first conditional value whose condition is in fit
        // replaces it. With a default of "5" and a value of "8" for a fitting condition, the key
        // gets "8"; if that condition does not fit, it stays "5".
        std::string value = parameter.DefaultValue;
        for (const auto& [condition, conditional] : parameter.ConditionalValues)
            if (std::any_of(fit.begin(), fit.end(), [&](const auto& c) { return c.Name == condition; })) {
                value = conditional;
                from = condition;
                break;
            }
        DevLog::LogMessage(TemplatesTag(), from == "Default" ? "Key: " + key + " placed from Default"
                                                             : "Key: " + key + " placed from condition: " + from);
        values[key] = value;
    }
    return values;
}

engine::Task<> FirebaseRemoteConfigsLoadingBridgeEditor::FetchAsync() {
    auto cached = _savableBase->GetObject<std::map<std::string, std::string>>(DataSaveKey);
    auto cacheTime = _savableBase->GetObject<int64_t>(TimeSaveKey);
    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(foundation::AppInfo::Clock().UtcNow().time_since_epoch())
            .count();
    // Both times are whole seconds. With a delay of 60 and data stored at 1000, a call at 1059
    // uses the stored values without a request, and one at 1060 downloads again.
    if (!cached.empty() && static_cast<float>(now - cacheTime) < _fetchDelay) {
        _data = std::move(cached);
        _isFetchSuccess = true;
        DevLog::LogMessage(TemplatesTag(), "Set from previously loaded configs data");
        co_return;
    }
    auto response = co_await web::RestAPI::GetAsync(_configTemplateEndpoint);
    // An empty body with status 200 throws, so the stored fallback is not tried. Any other status
    // is passed on as an empty text, which resolves to nullopt and leads to the fallback.
    if (response->StatusCode() == 200 && response->Data().empty()) throw std::runtime_error("Response data is null!");
    auto resolved = TryDeserializeData(response->StatusCode() == 200 ? response->Data() : std::string());
    if (resolved) {
        // The resolved values are stored under _cacheKey as the fallback for failed downloads,
        // apart from the DataSaveKey copy that the freshness test reads.
        _savableBase->SetObject(_cacheKey, *resolved);
        // Merged over what is already held: a key absent from this template keeps its earlier
        // value.
        for (const auto& [key, value] : *resolved) _data[key] = value;
        _isFetchSuccess = true;
        // The time is written only after a template has been resolved, so a failed download does
        // not make old data count as fresh. It belongs with the DataSaveKey entry, and the two
        // must be stored together.
        _savableBase->SetObject(TimeSaveKey, now);
        _savableBase->SetObject(DataSaveKey, _data);
        DevLog::LogMessage(TemplatesTag(), "Set loaded configs data");
        co_return;
    }
    // The fallback is used whatever its age, and _isFetchSuccess is not set here, since these
    // values do not come from this download.
    auto fallback = _savableBase->GetObject<std::map<std::string, std::string>>(_cacheKey);
    if (!fallback.empty()) {
        for (const auto& [key, value] : fallback) _data[key] = value;
        DevLog::LogMessage(TemplatesTag(), "Set cached configs data");
    } else {
        DevLog::LogMessage(TemplatesTag(), "Can`t set configs data");
    }
}

}  // namespace services::remote_configs
