#pragma once
// The app's legal texts for parents: the in-app screen with one tab a text and the text as a long
// scrolling view, and the web page that gets the chosen text and the platform. The menu registers
// the in-app screen alone, or both behind a WebViewMediator when a page address is configured.

#include "integrations/policies/policies_provider.hpp"
#include "services/device_data/device_data.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/bound_view_factory.hpp"
#include "ui/core/screen_controller.hpp"
#include "ui/tools/large_text_view.hpp"
#include "ui/tools/state_button.hpp"
#include "ui/web_view/web_view_controller.hpp"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class CanvasGroup;
class ScrollRect;
}  // namespace engine

namespace ui::policies {

using integrations::PolicyType;
using TextParts = std::vector<std::string>;

// None shows the privacy policy.
class PoliciesScreenData final : public core::ScreenData {
public:
    explicit PoliciesScreenData(std::string from, PolicyType type = PolicyType::None)
        : ScreenData(std::move(from)), _type(type) {}
    PolicyType OverridenSelectedPolicyType() const noexcept { return _type; }

private:
    PolicyType _type;
};

class IPoliciesScreenModel : public engine::Object {
public:
    virtual const std::optional<integrations::PoliciesSettings>& PoliciesSettings() const = 0;
    virtual const std::map<PolicyType, TextParts>& PoliciesContentMap() = 0;
};

// The provider's texts cut into parts at line breaks, kept current with the provider.
class PoliciesScreenModel final : public IPoliciesScreenModel {
public:
    static constexpr int MaxCharactersPerTextPart = 9000;
    static constexpr std::string_view SettingsKey = "PoliciesSettings";

    PoliciesScreenModel(engine::Ref<integrations::IPoliciesProvider> policiesProvider,
                        std::optional<integrations::PoliciesSettings> settings);
    // The settings record of the remote settings, if any.
    static std::optional<integrations::PoliciesSettings> ReadSettings(
        services::remote_configs::IConfigsProvider& configs);
    ~PoliciesScreenModel() override;
    void Dispose();

    const std::optional<integrations::PoliciesSettings>& PoliciesSettings() const override { return _settings; }
    const std::map<PolicyType, TextParts>& PoliciesContentMap() override;

private:
    void Rebuild();
    engine::Ref<integrations::IPoliciesProvider> _policiesProvider;
    std::optional<integrations::PoliciesSettings> _settings;
    std::map<PolicyType, TextParts> _policiesContentMap;
    bool _subscribed = false;
};

class IPoliciesScreenView : public virtual core::IView {
public:
    virtual void SetPolicy(const TextParts& parts, PolicyType type) = 0;
    engine::Event<PolicyType> OnPolicyClicked;
    engine::Event<> OnCloseClicked;
};

class PoliciesScreenView final : public core::BaseScreenView, public IPoliciesScreenView {
public:
    struct PolicyButton final : engine::Object {
        PolicyType policyType = PolicyType::None;
        engine::Handle<tools::StateButton> stateButton;
        engine::Event<PolicyType> OnSelect;
        void Initialize();
        void Dispose();
    };
    static constexpr float TextDelay = 0.1f;  // unscaled seconds before the text is laid in

    engine::Handle<engine::ScrollRect> scrollView;
    engine::Handle<tools::LargeTextView> policiesText;
    engine::Handle<engine::SceneObject> loadingView;
    engine::Handle<engine::CanvasGroup> buttonsCanvasGroup;
    std::vector<engine::Ref<PolicyButton>> selectionButtons;
    float buttonsStateChangingSpeed = 0.15f;
    engine::Handle<tools::StateButton> closeButton;

    void Show() override;
    void Hide() override;
    void SetPolicy(const TextParts& parts, PolicyType type) override;
    PolicyType SelectedPolicy() const noexcept { return _selectedPolicy; }
    // What a tap on a link of the text does.
    void OnLinkClicked(const std::string& linkId);

protected:
    void OnDestroyed() override;

private:
    void PolicyClicked(PolicyType type);
    engine::Task<> SetTextAfterDelay(TextParts parts);
    PolicyType _selectedPolicy = PolicyType::None;
    std::optional<engine::Task<>> _textRoutine;
};

class PoliciesScreenController final : public core::ScreenController<IPoliciesScreenView> {
public:
    static constexpr std::string_view ShowEventKey = "policies_screen_view";
    PoliciesScreenController(std::shared_ptr<core::IScreenViewFactory> screenViewFactory,
                             engine::Ref<IPoliciesScreenModel> model);
    core::ScreenType ScreenKey() const override { return core::ScreenType::Policies; }
    // Throws std::logic_error for no texts at all or none of the chosen type, and
    // std::invalid_argument unless the data is a PoliciesScreenData.
    void Initialize(const core::ScreenDataPtr& screenData) override;
    void Complete() override;

protected:
    IPoliciesScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void SetPolicy(PolicyType type);
    const TextParts& PartsOf(PolicyType type);
    std::shared_ptr<core::IScreenViewFactory> _screenViewFactory;
    engine::Ref<IPoliciesScreenModel> _model;
    engine::ListenerId _policyListener = 0, _closeListener = 0;
};

// The configured page, told which text to open and on which platform.
class PoliciesWebViewController : public web_view::WebViewController {
public:
    static constexpr std::string_view ShowEventKey = "policies_screen_view";
    PoliciesWebViewController(engine::Ref<IPoliciesScreenModel> model,
                              engine::Ref<core::IScreenController> fallbackController,
                              std::shared_ptr<services::device_data::IDeviceData> deviceData);
    void Initialize(const core::ScreenDataPtr& screenData) override;
    // {"selected_policy_type":..., "device_platform":...}, compact.
    static std::string InitializationData(const core::ScreenDataPtr& screenData, const std::string& platform);

protected:
    void ConfigureUrl() override;
    void CloseClick() override { Complete(); }

private:
    std::string _configuredUrl;
    std::shared_ptr<services::device_data::IDeviceData> _deviceData;
};

// The base of popups that close themselves from their own control.
class IPopupScreenView : public virtual core::IView {
public:
    engine::Event<> Closed;
};

class PopupScreenView : public core::BaseScreenView, public IPopupScreenView {
public:
    void ClosePopUp() { Closed.Raise(); }
};

}  // namespace ui::policies
