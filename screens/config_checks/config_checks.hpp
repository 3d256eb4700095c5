#pragma once
// The consistency checks of the app's settings: for every settings source, seven groups of checks
// read the records the source delivers and write one error line to the developer log per failed
// check (tagged with the check's name); a passed check writes nothing. The checks read the records'
// JSON, so that a missing entry, id or list is reported by the check that asserts it and passed
// over by the others. A record that a source holds but cannot read is a failed check, never a pass.

#include "services/remote_configs/config_source.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "ui/core/view_factory.hpp"
#include "ui/development/development_contracts.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace screens::config_checks {

using services::remote_configs::ConfigJson;
using services::remote_configs::IConfigSource;

// One failed check of a run.
struct CheckFailure {
    std::string source;
    std::string check;
    std::string message;
};

// Where the checks write: each failure goes to the developer log and is kept for the caller.
class CheckReport final {
public:
    void SetSource(std::string source) { _source = std::move(source); }
    void Fail(std::string_view check, std::string message);
    // The list form: written only when the list has an item; the message is every item followed
    // by a line break.
    void FailList(std::string_view check, const std::vector<std::string>& items);
    const std::vector<CheckFailure>& Failures() const noexcept { return _failures; }

private:
    std::string _source;
    std::vector<CheckFailure> _failures;
};

// A record's JSON as the source holds it; null when the source has none. A value that does not read
// as JSON has been logged by the source and answers null too.
ConfigJson ReadRecord(IConfigSource& source, const std::string& key);

// The display conditions of the onboarding, the surveys, the rate-me popups and the game selection.
class ConfigsConditionsTests final {
public:
    ConfigsConditionsTests(IConfigSource& source, CheckReport& report) : _source(source), _report(report) {}
    // Throws std::runtime_error "GameSelectionViewSettings is missing in configs source" when the
    // source has no game selection views: the run stops there.
    void CallAllTests();

    // The conditions gathered for the checks, in order; entries may be null.
    std::vector<ConfigJson> GetAllConfigsConditions() const;
    std::vector<ConfigJson> GetPopupsConfigsConditions() const;

private:
    IConfigSource& _source;
    CheckReport& _report;
};

class OnBoardingFlowsSettingsTests final {
public:
    OnBoardingFlowsSettingsTests(IConfigSource& source, CheckReport& report);
    void CallAllTests();

private:
    IConfigSource& _source;
    CheckReport& _report;
    ConfigJson _config;
};

class OnBoardingSettingsTests final {
public:
    OnBoardingSettingsTests(IConfigSource& source, CheckReport& report);
    void CallAllTests();

private:
    IConfigSource& _source;
    CheckReport& _report;
    ConfigJson _config;
};

class OnBoardingViewsSettingsTests final {
public:
    OnBoardingViewsSettingsTests(IConfigSource& source, CheckReport& report);
    void CallAllTests();

private:
    CheckReport& _report;
    ConfigJson _config;
};

class PrintablesSettingsTests final {
public:
    PrintablesSettingsTests(IConfigSource& source, CheckReport& report);
    void CallAllTests();

private:
    CheckReport& _report;
    ConfigJson _config;
};

// Makes a new view factory for one check; the check disposes it when it ends, which releases every
// view it made.
using ViewFactoryMaker = std::function<std::shared_ptr<ui::core::IViewFactory>()>;

// The factories the view checks build their views with, each as the app makes those views.
struct CheckViewFactories {
    ViewFactoryMaker surveys;          // the survey proposal views
    ViewFactoryMaker screens;          // the account screens and game selection
    ViewFactoryMaker onboardingPages;  // the onboarding pages, made without injecting anything
};

// Whether the views that the settings name can really be built: each check builds every view id
// of its records with a factory of its own and reports the ids whose view is missing (a blank id,
// no content under it, or content without a view), then releases what it built.
class ConfigsViewsTests final {
public:
    ConfigsViewsTests(IConfigSource& source, CheckReport& report, CheckViewFactories factories)
        : _source(source), _report(report), _factories(std::move(factories)) {}
    void CallAllTests();

private:
    IConfigSource& _source;
    CheckReport& _report;
    CheckViewFactories _factories;
};

// The id patterns of the onboarding settings.
bool IsFlowIdSuffixValid(std::string_view id);
bool IsViewIdSuffixValid(std::string_view id);

// One row of the app's table of settings keys: a key and how the app reads its record
// (settings_keys.hpp checks it).
struct SettingsKeyRow {
    std::string_view key;
    const services::remote_configs::ConfigType* type = nullptr;
};
using SettingsKeyTable = std::vector<SettingsKeyRow>;

// A named settings source for a run.
struct NamedSource {
    std::string name;
    std::shared_ptr<IConfigSource> source;
};

// One run over every source, lowest priority first; a developer option of the debug console.
class ConfigsTestsInvoker final : public ui::development::IDevelopmentFeature,
                                  public ui::development::IInjectedDevelopmentPart {
public:
    // `keys`: the app's table of settings keys; without it every key is reported as unread.
    explicit ConfigsTestsInvoker(SettingsKeyTable keys = {}) : _keys(std::move(keys)) {}
    ConfigsTestsInvoker(std::vector<NamedSource> sources, SettingsKeyTable keys)
        : _sources(std::move(sources)), _keys(std::move(keys)) {}
    // The views are checked only with factories that build them, which need the app's content:
    // without them a run says that it leaves the views unchecked.
    void SetViewFactories(CheckViewFactories factories) { _views = std::move(factories); }
    // Takes the sources of the configs provider bound in the container, and the view factories
    // when the container has them.
    void Construct(engine::Container& container) override;
    void Construct(std::shared_ptr<services::remote_configs::IConfigsProvider> provider);

    // The run; a failure that ends it early (no game selection views) is thrown to the caller.
    void Run();
    // The run from the console: a failure that ends it early goes to the log at exception level.
    void Invoke() override;
    const CheckReport& Report() const noexcept { return _report; }

private:
    std::vector<NamedSource> _sources;
    SettingsKeyTable _keys;
    std::optional<CheckViewFactories> _views;
    CheckReport _report;
};

}  // namespace screens::config_checks
