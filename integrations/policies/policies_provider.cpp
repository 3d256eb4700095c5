/*
 * Supplies the policy texts, starting from the shipped ones and laying downloaded ones over them.
 * PoliciesSettings::FromJson yields the download paths, DefaultPoliciesProvider refuses incomplete
 * shipped texts, and RemotePoliciesProvider::LoadPoliciesAsync fetches into the cache first and
 * then copies from the cache into the policies. The cache also holds the time of each fetch,
 * written and read as HTTP dates, which decides whether a response replaces the cached text.
 */
#include "integrations/policies/policies_provider.hpp"
#include "integrations/policies/policies_storage.hpp"

#include "engine/storage/storage_reports.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/storage/savable_base.hpp"
#include "services/web/rest_api.hpp"

#include <ctime>
#include <iomanip>
#include <map>
#include <sstream>
#include <stdexcept>

namespace integrations {

namespace {

const foundation::LogTag& Tag() {
    static const foundation::LogTag tag{foundation::LogTags::Utils(), "Policies"};
    return tag;
}

// Header names are compared without regard to case, as HTTP requires; the first match wins.
std::optional<std::string> Header(const services::web::IWebResponse& response, std::string_view name) {
    for (const auto& [key, value] : response.Headers()) {
        if (key.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < key.size(); ++i)
            same = same && std::tolower(static_cast<unsigned char>(key[i])) ==
                               std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return value;
    }
    return std::nullopt;
}

}  // namespace

// Text that does not parse fails the object check as well. A member of the wrong JSON type, such
// as a numeric Type, raises nlohmann's type_error rather than std::invalid_argument.
PoliciesSettings PoliciesSettings::FromJson(const std::string& text) {
    auto json = foundation::ParseOutsideJsonOrDiscarded(text);
    if (!json.is_object()) throw std::invalid_argument("PoliciesSettings is not an object");
    for (const auto& [key, value] : json.items())
        if (key != "PoliciesPaths" && key != "WebViewUrl")
            throw std::invalid_argument("PoliciesSettings has no member " + key);
    auto paths = json.find("PoliciesPaths");
    if (paths == json.end() || !paths->is_array()) throw std::invalid_argument("PoliciesSettings needs PoliciesPaths");
    PoliciesSettings settings;
    settings.WebViewUrl = json.value("WebViewUrl", std::string());
    for (const auto& path : *paths) {
        if (!path.is_object() || !path.contains("Type") || !path.contains("Endpoint"))
            throw std::invalid_argument("a policy path needs Type and Endpoint");
        auto type = engine::TryParseEnum<PolicyType>(path["Type"].get<std::string>());
        if (!type) throw std::invalid_argument("no policy type " + path["Type"].dump());
        settings.PoliciesPaths.push_back({*type, std::make_shared<services::web::Endpoint>(
                                                     services::web::Endpoint::FromJson(path["Endpoint"].dump()))});
    }
    return settings;
}

namespace {

Policies ShippedPolicies() {
    auto storage = PoliciesStorage::Load();
    if (!storage) throw std::runtime_error(std::string(PoliciesStorage::NotFoundError));
    if (!storage->HasList()) throw std::invalid_argument("Invalid policy found");
    return storage->GetPolicies();
}

}  // namespace

DefaultPoliciesProvider::DefaultPoliciesProvider() : DefaultPoliciesProvider(ShippedPolicies()) {}

// Both constructors end here, so shipped and handed-in texts pass the same check; the null test
// must come before Text().
DefaultPoliciesProvider::DefaultPoliciesProvider(Policies shipped) : _policies(std::move(shipped)) {
    for (const auto& policy : _policies)
        if (!policy || policy->Text().empty()) throw std::invalid_argument("Invalid policy found");
}

// _policies is set from the _defaultProvider member, which must stay declared before it. The
// copied vector holds the same Policy objects, so a SetText here also shows through the default
// provider.
RemotePoliciesProvider::RemotePoliciesProvider(engine::Ref<DefaultPoliciesProvider> defaultProvider,
                                               std::optional<PoliciesSettings> settings)
    : _defaultProvider(std::move(defaultProvider)),
      _settings(std::move(settings)),
      _policies(_defaultProvider->GetPolicies()),
      _cache(std::make_unique<foundation::SavableBase>(std::string(CacheName))) {}

RemotePoliciesProvider::~RemotePoliciesProvider() = default;

// Without paths this returns early: no cached text is applied and PoliciesUpdated is not raised. A
// policy that has no path or gets no usable response is skipped, and the others go on.
engine::Task<> RemotePoliciesProvider::LoadPoliciesAsync() {
    if (!_settings || _settings->PoliciesPaths.empty()) {
        foundation::DevLog::LogError(Tag(), "Policies paths not found");
        co_return;
    }
    std::map<std::string, std::string> fetchTimes;
    try {
        fetchTimes = _cache->GetObject<std::map<std::string, std::string>>(FetchTimeKey);
    } catch (const std::exception& error) {
        // Times of the wrong kind are no times: every policy is fetched anew.
        engine::StorageReports::Report(fmt::format("{}: the fetch times cannot be read ({}); they are fetched anew",
                                                   _cache->SavePath().string(), error.what()));
    }
    for (const auto& policy : _defaultProvider->GetPolicies()) {
        auto name = engine::EnumName(policy->Type());
        auto path = std::find_if(_settings->PoliciesPaths.begin(), _settings->PoliciesPaths.end(),
                                 [&](const PolicyPath& entry) { return entry.Type == policy->Type(); });
        if (path == _settings->PoliciesPaths.end()) {
            foundation::DevLog::LogError(Tag(), "Incorrect remote policy path for: " + name);
            continue;
        }
        auto response = co_await services::web::RestAPI::GetAsync(path->Endpoint);
        if (response->StatusCode() != 200 || response->Data().empty()) continue;
        // A text is skipped only if it was fetched strictly later than the server last changed it:
        // fetched at 10:00 and modified at 09:00 is skipped, modified at 10:00 or 11:00 is taken.
        if (auto stored = fetchTimes.find(name); stored != fetchTimes.end()) {
            auto storedTime = ParseHttpDate(stored->second);
            auto header = Header(*response, "Last-Modified");
            auto modified = header ? ParseHttpDate(*header) : std::nullopt;
            // Without both dates nothing can be compared; the fetched text is taken.
            if (storedTime && modified && *storedTime > *modified) continue;
        }
        _cache->SetObject(name, response->Data());
        fetchTimes[name] = FormatHttpDate(foundation::AppInfo::Clock().UtcNow());
        foundation::DevLog::LogMessage(Tag(), fmt::format("Policy {} loaded from remote.", name));
    }
    // Goes over all policies, not just those fetched now, so texts cached by earlier runs are
    // applied too. Reading as plain JSON lets a value that is not a string count as no text, which
    // leaves the policy as it was.
    for (const auto& policy : _policies) {
        auto stored = _cache->GetObject<nlohmann::ordered_json>(engine::EnumName(policy->Type()));
        auto text = stored.is_string() ? stored.get<std::string>() : std::string();
        if (!text.empty()) policy->SetText(text);
    }
    // Stored after the loops: if a fetch throws, the old times stay and the next run compares
    // against them.
    _cache->SetObject(FetchTimeKey, fetchTimes);
    PoliciesUpdated.Raise();
}

// Fractions of a second are lost. The classic locale keeps day and month names English, as
// ParseHttpDate expects.
std::string RemotePoliciesProvider::FormatHttpDate(std::chrono::system_clock::time_point time) {
    auto seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::put_time(&parts, "%a, %d %b %Y %H:%M:%S GMT");
    return text.str();
}

// Gives nullopt for other layouts, such as "2026-12-28". timegm reads the parts as UTC, where
// mktime would shift them by the local time zone.
std::optional<std::chrono::system_clock::time_point> RemotePoliciesProvider::ParseHttpDate(const std::string& text) {
    std::tm parts{};
    std::istringstream input(text);
    input.imbue(std::locale::classic());
    input >> std::get_time(&parts, "%a, %d %b %Y %H:%M:%S GMT");
    if (input.fail()) return std::nullopt;
    return std::chrono::system_clock::from_time_t(timegm(&parts));
}

}  // namespace integrations
