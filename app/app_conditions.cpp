/*
 * Answers the app's display conditions by putting small adapters over the device, account,
 * attribution, push, progress and language services, and handing them to the core's checker.
 * UseServices wraps what the start-up brings, Compose adds the menu's stores and builds the
 * checker, and IsFit passes each question on to it; the order is fixed, and a step taken too early
 * throws std::logic_error. The adapters, the account's meta data and the checker live together in
 * Parts, because the checker works on the others by reference. The alphabets are read from the
 * pack when first asked for and then kept.
 */
#include "app/app_conditions.hpp"

#include "app/authentication_account.hpp"
#include "core/common/text_case.hpp"
#include "core/development/development.hpp"
#include "core/progress/progress_system.hpp"
#include "core/web_onboarding/account_state.hpp"
#include "core/web_onboarding/user_meta_data_provider.hpp"
#include "foundation/common/utf8.hpp"
#include "integrations/attribution/attribution_data.hpp"
#include "integrations/attribution/attribution_endpoints.hpp"
#include "integrations/notifications/notification_system.hpp"
#include "services/device_data/system_info.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <stdexcept>

namespace app {
namespace {

using core::Language;

class StartupUserType final : public core::condition_checker::IUserTypeProvider {
public:
    // Two interfaces of the same name meet here: the start-up's provider is kept, and the
    // conditions' one is implemented over it. The type is asked for on each call, so a change
    // during the run is seen.
    explicit StartupUserType(std::shared_ptr<core::startup::IUserTypeProvider> provider)
        : _provider(std::move(provider)) {}
    std::string Current() const override { return _provider->UserType(); }

private:
    std::shared_ptr<core::startup::IUserTypeProvider> _provider;
};

// The install's conversion data, absent until the attribution service has received it.
class AttributionConversion final : public core::condition_checker::IConversionDataSource {
public:
    explicit AttributionConversion(std::shared_ptr<integrations::IAppsFlyerEndpoints> attribution)
        : _attribution(std::move(attribution)) {}
    // Null and empty data both count as not received. Once there is data, a missing media source
    // becomes an empty string, so a condition can tell "nothing yet" from "no source named".
    std::optional<core::condition_checker::ConversionData> GetConversionData() const override {
        auto map = _attribution->ConversionData();
        if (map.is_null() || map.empty()) return std::nullopt;
        auto data = map.get<integrations::ConversionData>();
        return core::condition_checker::ConversionData{data.MediaSource.value_or(""), data.Campaign, data.IsOrganic()};
    }

private:
    std::shared_ptr<integrations::IAppsFlyerEndpoints> _attribution;
};

// Keeps nothing itself: each answer comes from the notification system's static state at the
// moment of the call.
class NotificationPush final : public core::condition_checker::IPushState {
public:
    std::string LastReceivedNotificationId() const override {
        return integrations::NotificationSystem::LastReceivedNotificationId();
    }
    // Each member's text: strings as they are, other values as JSON.
    std::map<std::string, std::string> LastReceivedNotificationData() const override {
        std::map<std::string, std::string> texts;
        const auto& data = integrations::NotificationSystem::LastReceivedNotificationData();
        // Data that is no object, such as null before a push has come, gives an empty map.
        if (!data.is_object()) return texts;
        // A string is copied without the quotes that dump would put round it: "promo" stays promo,
        // while the number 5 becomes 5 and true becomes true as text.
        for (const auto& [key, value] : data.items())
            texts[key] = value.is_string() ? value.get<std::string>() : value.dump();
        return texts;
    }
    core::conditions::PushPermissionStatus PermissionStatus() const override {
        // The status is carried over by its number, so both enums have to give the same state the
        // same value; a change to one needs the same change in the other.
        return static_cast<core::conditions::PushPermissionStatus>(
            static_cast<int32_t>(integrations::NotificationSystem::PermissionStatus()));
    }
};

// The device's language as the host names it ("English"); Unknown for one the conditions do not list.
class DeviceSystemLanguage final : public core::condition_checker::ISystemLanguageSource {
public:
    core::conditions::SystemLanguage SystemLanguage() const override {
        auto language = engine::TryParseEnum<core::conditions::SystemLanguage>(
            services::device_data::SystemInfo::Facts().systemLanguage);
        return language.value_or(core::conditions::SystemLanguage::Unknown);
    }
};

// Each call reads the progress store anew: the games write it, each through its own system.
class StoredProgress final : public core::progress::IProgressSystem {
public:
    void RegisterProgress(const core::progress::ProgressKey& key) override {
        core::progress::ProgressSystem().RegisterProgress(key);
    }
    core::progress::ProgressCounts GetProgresses() const override {
        return core::progress::ProgressSystem().GetProgresses();
    }
    void SetTimestamp(const core::progress::ProgressKey& key) override {
        core::progress::ProgressSystem().SetTimestamp(key);
    }
    std::optional<foundation::DateTime> GetTimestamp(const core::progress::ProgressKey& key) const override {
        return core::progress::ProgressSystem().GetTimestamp(key);
    }
};

// Which languages a stroke set writes; `asciiOnly` keeps the letters of the basic Latin alphabet.
struct AlphabetSource {
    std::string_view set;
    Language language;
    bool asciiOnly;
};
// The "latin" set serves two languages. A capital Ñ in it is U+00D1, above Z at U+005A, so English
// drops it and Spanish keeps it.
constexpr std::array<AlphabetSource, 4> AlphabetSources{{{"latin", Language::English, true},
                                                         {"latin", Language::Spanish, false},
                                                         {"ru", Language::Russian, false},
                                                         {"uk", Language::Ukrainian, false}}};

// The stroke sets name no letter piece; the letters' template of the tracing games.
constexpr std::string_view LetterPiece = "LetterPiece";

// The second test leaves out glyphs without case: "7" equals its upper form but also its lower
// one, so it is no capital. "a" already fails the first test.
bool IsCapital(const std::string& glyph) { return core::ToUpper(glyph) == glyph && core::ToLower(glyph) != glyph; }

}  // namespace

// Reads strokes.json on the first call and answers from memory afterwards; the returned reference
// holds as long as this object. The result is stored only at the end, so a call that throws leaves
// nothing behind and the next one reads the file again.
const core::play_counters::LettersStorage& PackLetters::Letters() {
    if (_letters) return *_letters;
    auto path = _pack / "strokes.json";
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("The pack has no alphabets: cannot read " + path.string());
    // The ordered JSON type keeps the members as the file lists them; the plain one would sort
    // them by key and lose the authored order of the letters.
    auto document = nlohmann::ordered_json::parse(file);
    const auto& sets = document.at("sets");
    std::vector<core::play_counters::LanguageAlphabet> alphabets;
    for (const auto& source : AlphabetSources) {
        auto set = sets.find(std::string(source.set));
        // A set the pack lacks leaves its languages without an entry, which is no error. A missing
        // "sets" member does throw, from the `at` above.
        if (set == sets.end()) continue;
        std::string letters;
        for (const auto& [glyph, strokes] : set->items()) {
            if (!IsCapital(glyph)) continue;
            // Only the first code point is compared. The glyph cannot be empty here, since an
            // empty one has no case and fails IsCapital.
            if (source.asciiOnly && foundation::DecodeUtf8(glyph).front() > U'Z') continue;
            letters += glyph;
        }
        alphabets.push_back({source.language, std::move(letters)});
    }
    _letters = std::make_unique<core::play_counters::LettersStorage>(std::string(LetterPiece), std::move(alphabets));
    return *_letters;
}

// Members are destroyed from last to first, so the checker goes before the adapters and meta data
// it refers to. A new member that the checker uses belongs above it.
struct AppConditions::Parts {
    std::optional<ConditionServices> services;
    std::unique_ptr<AuthenticationAccount> account;
    std::unique_ptr<StartupUserType> userType;
    std::unique_ptr<AttributionConversion> conversion;
    NotificationPush push;
    SpeechPermissions speech;
    std::unique_ptr<PackLetters> letters;
    DeviceSystemLanguage systemLanguage;
    StoredProgress progress;
    engine::Ref<core::web_onboarding::UserMetaDataProvider> metaData;
    std::unique_ptr<core::condition_checker::ConditionChecker> checker;
};

AppConditions::AppConditions() : _parts(std::make_unique<Parts>()) {}

// The meta data provider is disposed while the account it was made with still exists; it is null
// when Compose never ran.
AppConditions::~AppConditions() {
    if (_parts->metaData) _parts->metaData->Dispose();
}

// All the checks come before the first change, so a missing service leaves the earlier state as it
// was. The adapters are replaced here, and a checker composed earlier refers to the old ones, so
// Compose has to follow before the next condition is asked.
void AppConditions::UseServices(ConditionServices services) {
    if (!services.deviceData) throw std::invalid_argument("deviceData");
    if (!services.authentication) throw std::invalid_argument("authentication");
    if (!services.ipData) throw std::invalid_argument("ipData");
    if (!services.attribution) throw std::invalid_argument("attribution");
    if (!services.userType) throw std::invalid_argument("userType");
    Parts& p = *_parts;
    p.account = std::make_unique<AuthenticationAccount>(services.authentication);
    p.userType = std::make_unique<StartupUserType>(services.userType);
    p.conversion = std::make_unique<AttributionConversion>(services.attribution);
    p.letters = std::make_unique<PackLetters>(services.pack);
    // Moved last, because the adapters above copy their parts out of `services`.
    p.services = std::move(services);
}

// May run again for new stores: the old meta data provider is disposed, then it and the checker
// are made anew.
void AppConditions::Compose(const ConditionStores& stores) {
    Parts& p = *_parts;
    if (!p.services) throw std::logic_error("The conditions are composed before the start-up gave its services");
    if (p.metaData) p.metaData->Dispose();
    p.metaData = engine::New<core::web_onboarding::UserMetaDataProvider>(*p.account, stores.texts);
    // The development flag goes in as a function, so it can be read when a condition needs it and
    // is not fixed at this moment.
    p.checker =
        std::make_unique<core::condition_checker::ConditionChecker>(core::condition_checker::ConditionCheckerServices{
            *p.services->deviceData, stores.onBoarding, stores.games, *p.account, *p.userType, stores.profiles,
            *p.conversion, stores.texts, stores.childrenData, *p.metaData, p.progress, *p.services->ipData, p.push,
            p.speech, *p.letters, p.systemLanguage, [] { return core::development::Development::Enabled(); }});
}

// The object belongs to Parts and the next Compose disposes it, so callers should ask again and
// not keep the pointer.
core::web_onboarding::IUserMetaDataProvider* AppConditions::MetaData() const noexcept { return _parts->metaData.Raw(); }

bool AppConditions::IsFit(const core::conditions::Condition& condition, bool showConditionLog) {
    if (!_parts->checker)
        throw std::logic_error("The condition '" + condition.Id + "' is asked before the start-up composed the menu");
    return _parts->checker->IsFit(condition, showConditionLog);
}

// The same question under the second interface's name; both go through IsFit and so share its
// check for a composed checker.
bool AppConditions::IsConditionFits(const core::conditions::Condition& condition, bool logCondition) {
    return IsFit(condition, logCondition);
}

}  // namespace app
