/*
 * Runs the configuration checks over each source the provider has, lowest priority first, and
 * gathers the failures in one report. Construct names the sources and takes the view factories if
 * the container has them. Run then gives each source to the groups of checks in turn, and these
 * write to the shared report, which stamps each failure with the source set last.
 */
#include "engine/container/container.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "screens/config_checks/config_checks.hpp"
#include "screens/config_checks/settings_keys.hpp"
#include "services/remote_configs/default_configs_source.hpp"

#include <fmt/format.h>

namespace screens::config_checks {

using foundation::DevLog;

void CheckReport::Fail(std::string_view check, std::string message) {
    // Logged first, because the message is moved into the report on the next line.
    DevLog::LogError(check, message);
    _failures.push_back({_source, std::string(check), std::move(message)});
}

void CheckReport::FailList(std::string_view check, const std::vector<std::string>& items) {
    // An empty list means the check passed; otherwise all items make up a single failure, one per
    // line.
    if (items.empty()) return;
    std::string message;
    for (const auto& item : items) message += item + "\n";
    DevLog::LogError(check, items);
    _failures.push_back({_source, std::string(check), std::move(message)});
}

namespace {

// A log tag's text without the console's colour markup.
std::string PlainTagText(const std::string& text) {
    // Drops everything from a '<' to the next '>': "<b>Name</b>" becomes "Name". After a '<' that
    // is never closed, the rest of the text is lost.
    std::string plain;
    bool inMarkup = false;
    for (char c : text) {
        if (c == '<') inMarkup = true;
        if (!inMarkup) plain += c;
        if (c == '>') inMarkup = false;
    }
    return plain;
}

}  // namespace

ConfigJson ReadRecord(IConfigSource& source, const std::string& key) {
    std::shared_ptr<ConfigJson> record;
    // A record that can't be had becomes a JSON null, which ListAt and TextAt treat as empty.
    if (!source.TryGetConfig(key, record)) return nullptr;
    return *record;
}

void ConfigsTestsInvoker::Construct(std::shared_ptr<services::remote_configs::IConfigsProvider> provider) {
    _sources.clear();
    // The provider gives the highest priority first; a run goes from the lowest up.
    auto sources = provider->Sources();
    for (auto it = sources.rbegin(); it != sources.rend(); ++it) {
        std::string name;
        if (const auto* named = dynamic_cast<const services::remote_configs::DefaultConfigsSource*>(it->get()))
            name = PlainTagText(named->Tag().ToString());
        // The number is the place in the run, named sources included: a nameless source after one
        // named source is "[Source 2]".
        if (name.empty()) name = fmt::format("[Source {}]", _sources.size() + 1);
        _sources.push_back({std::move(name), *it});
    }
}

void ConfigsTestsInvoker::Construct(engine::Container& container) {
    Construct(container.Resolve<std::shared_ptr<services::remote_configs::IConfigsProvider>>());
    if (container.HasBinding<CheckViewFactories>()) _views = container.Resolve<CheckViewFactories>();
}

void ConfigsTestsInvoker::Invoke() {
    // An exception ends the whole run, so later sources go unchecked, but failures already
    // reported stay in _report.
    try {
        Run();
    } catch (...) {
        DevLog::LogException(foundation::LogTag{foundation::LogTags::Tests()}, std::current_exception());
    }
}

void ConfigsTestsInvoker::Run() {
    const foundation::LogTag tag{foundation::LogTags::Tests()};
    _report = {};
    DevLog::LogMessage(tag, "Started");
    for (const auto& [name, source] : _sources) {
        // Must come before the checks, or their failures would carry the previous source's name.
        _report.SetSource(name);
        DevLog::LogMessage(tag, fmt::format("Source: {}: Started", name));
        DeserializeTests(*source, _report, _keys).CallAllTests();
        ConfigsConditionsTests(*source, _report).CallAllTests();
        OnBoardingFlowsSettingsTests(*source, _report).CallAllTests();
        OnBoardingSettingsTests(*source, _report).CallAllTests();
        OnBoardingViewsSettingsTests(*source, _report).CallAllTests();
        PrintablesSettingsTests(*source, _report).CallAllTests();
        if (_views)
            ConfigsViewsTests(*source, _report, *_views).CallAllTests();
        else
            DevLog::LogMessage(tag, fmt::format("Source: {}: views not checked: no factory builds them here", name));
        DevLog::LogMessage(tag, fmt::format("Source: {}: Completed", name));
    }
    DevLog::LogMessage(tag, "Completed");
}

}  // namespace screens::config_checks
