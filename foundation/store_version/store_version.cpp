/*
 * Finds out which version of the app a store offers and compares dotted versions part by part.
 * AppVersionValidator picks a provider by platform and keeps one handler, which remembers an
 * answer and passes it to its subscribers. The two store providers send through Fetch, which
 * relies on the client and base addresses in the shared HttpState being set beforehand. A request
 * that fails reaches the callback as an empty optional, not as an exception.
 */
#include "foundation/store_version/store_version.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/common/string_extensions.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/platform/platform_values.hpp"

#include <charconv>
#include <nlohmann/json.hpp>

namespace foundation {
namespace {

struct HttpState {
    StoreHttp::Client client;
    std::string playStoreBase, appStoreBase, storeId, bundleId;
};
// Built on first use, so a setter may run at any point of start-up without depending on the order
// in which globals are made.
HttpState& Http() {
    static HttpState state;
    return state;
}

const std::vector<std::pair<std::string, std::string>>& StoreHeaders() {
    static const std::vector<std::pair<std::string, std::string>> headers{
        {"Accept", "text/html"},
        {"User-Agent", "Mozilla/5.0 (Windows NT 6.2; WOW64; rv:19.0) Gecko/20100101 Firefox/19.0"},
    };
    return headers;
}

// Sends the request and hands the answer to `done` on the main thread, polled once a frame.
engine::Task<> Send(std::shared_future<StoreHttpResponse> answer, std::function<void(StoreHttpResponse)> done) {
    // The parameters are taken by value because the coroutine goes on after Fetch has returned.
    // The future is shared so that the polling lambda can hold a copy while the answer is still
    // read below.
    co_await engine::Until([answer] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    StoreHttpResponse response;
    try {
        // get() rethrows what the client stored as an exception, which becomes an ordinary failed
        // response. `done` is called outside the try, so an exception of its own is not mistaken
        // for a failed request.
        response = answer.get();
    } catch (...) {
        response.ok = false;
    }
    done(std::move(response));
}

// True means `done` will get the answer later; false means it was dropped unused, and the caller
// has to report the failure itself.
bool Fetch(const std::string& base, std::string_view pathAndQuery, std::function<void(StoreHttpResponse)> done) {
    if (!Http().client || base.empty()) return false;
    std::future<StoreHttpResponse> answer;
    try {
        answer = Http().client(StoreHttpRequest{base + std::string(pathAndQuery), StoreHeaders()});
    } catch (...) {
        return false;
    }
    // A future without a shared state may not be waited on, so it counts as a request that never
    // started.
    if (!answer.valid()) return false;
    Send(answer.share(), std::move(done)).Forget();
    return true;
}

// Counts the digits from `at`, at most `max`; a position at or past the end gives 0.
size_t Digits(std::string_view text, size_t at, size_t max) {
    size_t count = 0;
    while (count < max && at + count < text.size() && text[at + count] >= '0' && text[at + count] <= '9') ++count;
    return count;
}

// \d{1,3}\.\d{1,3}\.?\d{0,3} followed by </span>, from `start`, longest parts first.
std::optional<std::string> VersionAt(std::string_view page, size_t start) {
    constexpr std::string_view Close = "</span>";
    // Tries the parts as a regular expression would, giving digits back when the rest does not
    // fit. For 1.25.3</span> it takes a = 1, b = 2, the second dot and c = 1. For 1.1234</span> b
    // takes 123, there is no second dot, and c takes the 4.
    for (size_t a = Digits(page, start, 3); a >= 1; --a) {
        size_t dot = start + a;
        if (dot >= page.size() || page[dot] != '.') continue;
        for (size_t b = Digits(page, dot + 1, 3); b >= 1; --b) {
            size_t after = dot + 1 + b;
            for (int secondDot = after < page.size() && page[after] == '.' ? 1 : 0; secondDot >= 0; --secondDot) {
                size_t cStart = after + static_cast<size_t>(secondDot);
                // Starts one above the digit count because the condition lowers c before the body
                // runs. The body thus also sees c = 0, which 1.2</span> needs, and the unsigned
                // counter does not wrap inside it.
                for (size_t c = Digits(page, cStart, 3) + 1; c-- > 0;) {
                    size_t end = cStart + c;
                    // `end` counts only characters that were matched, so it is at most the page's
                    // size and substr does not throw.
                    if (page.substr(end, Close.size()) == Close) return std::string(page.substr(start, end - start));
                }
            }
        }
    }
    return std::nullopt;
}

// Splits at the dots: "1.20.3" gives 1, 20, 3. An empty part, as in "1..2", or a number past
// int32_t throws invalid_argument.
std::vector<int32_t> Parts(std::string_view text) {
    std::vector<int32_t> parts;
    for (size_t start = 0;;) {
        size_t dot = text.find('.', start);
        std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        int32_t value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops quietly at the first character it cannot use, so comparing the end is
        // what refuses a part like "2b".
        if (part.empty() || error != std::errc() || end != part.data() + part.size())
            throw std::invalid_argument(fmt::format("\"{}\" is not a version of numbers", text));
        parts.push_back(value);
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

struct ValidatorState {
    std::unique_ptr<StoreVersionResultHandler> handler;
};
ValidatorState& Validator() {
    static ValidatorState state;
    return state;
}

}  // namespace

void StoreHttp::SetClient(Client client) { Http().client = std::move(client); }
void StoreHttp::SetAddresses(std::string playStoreBase, std::string appStoreBase) {
    Http().playStoreBase = std::move(playStoreBase);
    Http().appStoreBase = std::move(appStoreBase);
}
void StoreHttp::SetIds(std::string storeId, std::string bundleId) {
    Http().storeId = std::move(storeId);
    Http().bundleId = std::move(bundleId);
}
const std::string& StoreHttp::PlayStoreBase() { return Http().playStoreBase; }
const std::string& StoreHttp::AppStoreBase() { return Http().appStoreBase; }
const std::string& StoreHttp::StoreId() { return Http().storeId; }
const std::string& StoreHttp::BundleId() { return Http().bundleId; }
void StoreHttp::Reset() { Http() = HttpState(); }

std::string PlayStoreVersionProvider::FindVersion(std::string_view page) {
    constexpr std::string_view Marker = "htlgb\">";
    // Goes on past markers that are not directly followed by a version, and the first one that is
    // decides.
    for (size_t at = page.find(Marker); at != std::string_view::npos; at = page.find(Marker, at + 1))
        if (auto version = VersionAt(page, at + Marker.size())) return *version;
    return "Unknown";
}

void PlayStoreVersionProvider::LoadVersion(VersionCallback callback) {
    std::string query = fmt::format("{}?id={}&hl=en", Path, StoreHttp::StoreId());
    bool started = Fetch(StoreHttp::PlayStoreBase(), query, [callback](StoreHttpResponse response) {
        if (!response.ok) return callback(std::nullopt);
        std::optional<std::string> version;
        try {
            version = FindVersion(response.body);
        } catch (...) {
        }
        // Called after the try block, so an exception thrown by the callback does not vanish in
        // the catch above.
        callback(version);
    });
    // The lambda never runs in this case, so the callback is answered here, before LoadVersion
    // returns.
    if (!started) callback(std::nullopt);
}

// Absent members take defaults, while an answer that is no object or has a member of the wrong
// type throws the JSON library's error, which ReadVersion turns into no version.
SearchData SearchData::Parse(std::string_view answer) {
    auto json = foundation::ParseOutsideJson<nlohmann::json>(answer);
    SearchData data;
    data.ResultCount = json.value("resultCount", int64_t{0});
    if (auto results = json.find("results"); results != json.end())
        for (const auto& result : *results)
            data.Results.push_back({result.value("version", ""), result.value("bundleId", "")});
    return data;
}

std::optional<std::string> AppStoreVersionProvider::ReadVersion(std::string_view answer) {
    try {
        SearchData data = SearchData::Parse(answer);
        if (data.ResultCount == 0) return std::nullopt;
        // The count and the list are separate members of the answer: {"resultCount":1} alone
        // passes the check above, and front() on an empty vector is undefined.
        if (data.Results.empty()) return std::nullopt;
        return data.Results.front().Version;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

void AppStoreVersionProvider::LoadVersion(VersionCallback callback) {
    std::string query = fmt::format("{}?bundleId={}", Path, StoreHttp::BundleId());
    bool started = Fetch(StoreHttp::AppStoreBase(), query, [callback](StoreHttpResponse response) {
        callback(response.ok ? ReadVersion(response.body) : std::nullopt);
    });
    if (!started) callback(std::nullopt);
}

void InstalledVersionProvider::LoadVersion(VersionCallback callback) {
    if (callback) callback(AppInfo::Version());
}

StoreVersionResultHandler::StoreVersionResultHandler(std::unique_ptr<IStoreVersionProvider> provider)
    : _provider(std::move(provider)) {
    // Subscribed first, so the version is logged before any other subscriber hears of it.
    AddOnVersionLoaded(
        [](const std::optional<std::string>& version) { DevLog::LogMessage("App version: " + version.value_or("")); });
}

uint64_t StoreVersionResultHandler::AddOnVersionLoaded(VersionCallback callback) {
    // Ids start at 1, so 0 tells the caller that an empty callback was not added.
    if (!callback) return 0;
    _onVersionLoaded.emplace_back(++_nextId, std::move(callback));
    return _nextId;
}

void StoreVersionResultHandler::LoadAppVersion() {
    // Set before the call because a provider may answer inside it, as the installed one does. Set
    // afterwards, the flag would undo what OnLoaded had cleared and block later loads.
    _inProgress = true;
    _provider->LoadVersion([this](const std::optional<std::string>& version) { OnLoaded(version); });
}

void StoreVersionResultHandler::OnLoaded(const std::optional<std::string>& version) {
    _inProgress = false;
    // A callback may subscribe another one, which could move the vector's storage during the loop;
    // the copy keeps the loop valid, and the newcomer is not called for this answer.
    auto subscribers = _onVersionLoaded;
    for (const auto& [id, callback] : subscribers) callback(version);
    // An empty or blank answer leaves the result as it was, so a later request can ask again. The
    // callbacks have already run by now and must rely on their argument, not on the stored
    // version.
    if (version && !StringExtensions::IsNullOrWhiteSpace(*version)) {
        _version = *version;
        _hasResult = true;
    }
}

StoreVersionResultHandler& AppVersionValidator::ResultHandler() {
    auto& state = Validator();
    // The provider is chosen once, when the handler is first needed, and stays until Reset.
    if (!state.handler) state.handler = std::make_unique<StoreVersionResultHandler>(GetProvider());
    return *state.handler;
}

std::unique_ptr<IStoreVersionProvider> AppVersionValidator::GetProvider() {
    switch (PlatformMappingUtils::Current()) {
        case RuntimePlatform::Android:
            return std::make_unique<PlayStoreVersionProvider>();
        case RuntimePlatform::IPhonePlayer:
            return std::make_unique<AppStoreVersionProvider>();
        default:
            return std::make_unique<InstalledVersionProvider>();
    }
}

void AppVersionValidator::LoadVersion(VersionCallback callback) {
    auto& handler = ResultHandler();
    if (handler.HasResult()) {
        if (callback) callback(handler.Version());
        return;
    }
    // Subscribing comes before loading, since the answer may arrive during LoadAppVersion. A
    // caller who comes while a load is under way just joins its subscribers.
    handler.AddOnVersionLoaded(std::move(callback));
    if (!handler.InProgress()) handler.LoadAppVersion();
}

void AppVersionValidator::Reset() { Validator().handler.reset(); }

int VersionComparer::Compare(std::string_view version) { return Compare(version, AppInfo::Version()); }

// Positive when `version` is the newer one. Parts compare as numbers: "1.10.0" against "1.9.5" is
// decided at the second part, 10 over 9, and gives 1, where comparing text would say the opposite.
int VersionComparer::Compare(std::string_view version, std::string_view installed) {
    // Equal texts are answered before parsing, so they do not throw even when they are not
    // numbers.
    if (version == installed) return 0;
    auto given = Parts(version), mine = Parts(installed);
    for (size_t k = 0; k < mine.size(); ++k) {
        // The last given part decides: "1.2" against "1.2.3" arrives here with 2 against 2, which
        // is not greater, and gives -1.
        if (k + 1 == given.size()) return given[k] > mine[k] ? 1 : -1;
        if (k >= given.size()) return -1;
        if (given[k] != mine[k]) return given[k] > mine[k] ? 1 : -1;
    }
    // Reached when all installed parts matched and more are given: "1.2.1" against "1.2" gives 1.
    return given.size() > mine.size() ? 1 : 0;
}

}  // namespace foundation
