#pragma once
// The settings panel: the app's settings as JSON, from the shipped defaults, the remote-config
// service or both merged with the testers' overrides, shown whole or one key at a time. Only the
// merged view is editable; its edits are saved into the development configs, which every settings
// read of the app answers first from then on, also after a restart.

#include "engine/tasks/task.hpp"
#include "engine/text/font_library.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/development_configs_source.hpp"
#include "ui/development/development_contracts.hpp"
#include "ui/development/development_view.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Dropdown;
class InputField;
class ScrollRect;
class UiText;
}  // namespace engine

namespace ui::tools {
class LargeTextView;
}

namespace ui::development {

// Makes the configuration checks over a provider's sources; the app binds the one it runs, so the
// panel does not depend on the checks.
struct ConfigsTestsFactory {
    std::function<std::shared_ptr<IDevelopmentFeature>(std::shared_ptr<services::remote_configs::IConfigsProvider>)>
        make;
};

class ConfigsDevelopmentView final : public DevelopmentView, public IInjectedDevelopmentPart {
public:
    enum class ConfigsSource { Relevant = 0, Firebase = 1, Default = 2 };
    enum class ViewType { All = 0, Keys = 1 };
    using Configs = std::map<std::string, std::string>;

    static constexpr std::string_view PanelPath = "Development/Configs";
    static constexpr std::string_view LogTag = "ConfigsDevelopmentView";
    static constexpr int MaxCharactersPerPart = 9000;
    static constexpr float FillDelaySeconds = 0.1f;

    engine::Handle<engine::UiText> _title;
    engine::Handle<engine::InputField> _input;
    engine::Handle<engine::Button> _save, _copy, _paste, _reset, _clear, _tests;
    engine::Handle<engine::Dropdown> _sources, _viewType;
    engine::Handle<engine::SceneObject> _configsViewRoot;
    engine::Handle<engine::ScrollRect> _configsScrollView;
    engine::Handle<tools::LargeTextView> _configsText;
    engine::Handle<engine::SceneObject> _configsLoadingView;

    // Takes the configs provider and the checks' factory bound in the container.
    void Construct(engine::Container& container) override;
    // Throws std::logic_error when the provider has no development configs source. Without a
    // factory the Tests key logs that there are no checks to run.
    void Construct(std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider,
                   const ConfigsTestsFactory& testsFactory = {});

    void Show() override;
    void Hide() override;
    void UpdateViewType(ViewType viewType);
    void RefreshConfigs();
    Configs GetConfigsFromDefaults() const;
    Configs GetConfigsFromFirebase() const;
    Configs GetConfigsFromDevelopment() const;
    // The sources merged in order, a later one over an earlier one, as indented JSON. An empty value
    // only fills a missing key, and the text `""` never counts.
    static std::string GetJsonFromConfigsSources(const std::vector<Configs>& sources);
    // A JSON object's members as key to text; a nested object or array gives its JSON text.
    static Configs DeserializeJson(const std::string& json);
    void UpdateText(const std::string& text);
    void SourceChanged(int index);
    void ViewTypeChanged(int index);
    void SetSources(const std::vector<std::string>& texts, int selected);

    void SaveClicked();
    void CopyClicked();
    void PasteClicked();
    void ResetClicked();
    void ClearClicked();
    // Runs the configuration checks over the provider's sources.
    void TestsClicked();

    bool IsInputAvailable() const noexcept {
        return _currentViewType == ViewType::Keys && _currentConfigsSourceType == ConfigsSource::Relevant;
    }
    const Configs& CurrentConfigs() const noexcept { return _currentConfigs; }
    const std::string& CurrentJson() const noexcept { return _currentJson; }
    const std::string& CurrentKey() const noexcept { return _currentKey; }

    static void Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels);

protected:
    void OnDestroyed() override;

private:
    void Listen(bool listen);
    void SetButtonShown(const engine::Handle<engine::Button>& button, bool shown);
    engine::Task<> FillTextLater(std::vector<std::string> parts);

    std::shared_ptr<services::remote_configs::IConfigsProvider> _configsProvider;
    std::vector<std::shared_ptr<services::remote_configs::IConfigSource>> _configSources;
    std::shared_ptr<services::remote_configs::DevelopmentConfigsSource> _developmentConfigsSource;
    std::shared_ptr<IDevelopmentFeature> _configsTestsInvoker;
    ConfigsSource _currentConfigsSourceType = ConfigsSource::Relevant;
    ViewType _currentViewType = ViewType::All;
    Configs _currentConfigs;
    std::vector<std::string> _currentKeys;  // the keys of the current configs, as the list shows them
    std::string _currentJson;
    std::string _currentKey;
    std::vector<std::function<void()>> _unbind;
    std::optional<engine::Task<>> _fill;
};

}  // namespace ui::development
