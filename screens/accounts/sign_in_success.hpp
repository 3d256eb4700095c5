#pragma once
// What follows a successful sign-in: the coordinator picks, by the remote flows' conditions, the
// first fitting flow whose view exists and hands the screen to its controller, a single
// confirmation screen or a sequence of questions ("SignInSuccessFlowSettings" and
// "SignInSuccessViewSettings").

#include "core/condition_checker/condition_checker.hpp"
#include "core/conditions/condition.hpp"
#include "screens/questions/question_records.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/screen_controller.hpp"
#include "ui/core/ui_context.hpp"
#include "ui/core/view_factory.hpp"
#include "ui/tools/state_button.hpp"

#include <functional>
#include <map>

namespace engine {
class TypeRegistry;
}

namespace screens::accounts {

PELLO_ENUM(ViewType, int32_t, None = 0, Default = 1)

struct SignInSuccessFlow final : services::remote_configs::ISplitTest {
    std::string Id;
    std::shared_ptr<const core::conditions::Condition> Condition;
    std::string ViewId;
    std::string Group, Name;
    const std::string& SplitGroup() const override { return Group; }
    const std::string& SplitName() const override { return Name; }
};

class SignInSuccessFlowSettings final : public services::remote_configs::ISplitTest,
                                        public services::remote_configs::INestedConfig {
public:
    static constexpr std::string_view Key = "SignInSuccessFlowSettings";
    std::optional<std::vector<std::shared_ptr<SignInSuccessFlow>>> Flows;
    std::string Group, Name;
    const std::string& SplitGroup() const override { return Group; }
    const std::string& SplitName() const override { return Name; }
    // A flow whose Id the source also holds as a record of its own is replaced by it, in place.
    void InitializeNestedValues(services::remote_configs::IConfigSource& source) override;
};

struct BaseSignInSuccessView {
    virtual ~BaseSignInSuccessView() = default;
    std::string Id;
};
struct BaseSignInSuccessWithViewTypeView : BaseSignInSuccessView {
    screens::accounts::ViewType ViewType = ViewType::None;
};
struct SignInSuccessWithPrefabView final : BaseSignInSuccessWithViewTypeView {
    std::string PrefabId;
};
// A sequence of questions, the first flow whose condition fits.
struct QuestionSignInSuccessView final : BaseSignInSuccessView {
    std::vector<std::shared_ptr<const questions::QuestionsFlow>> QuestionsFlows;
};

struct SignInSuccessViewSettings {
    static constexpr std::string_view Key = "SignInSuccessViewSettings";
    std::vector<std::shared_ptr<const BaseSignInSuccessView>> Views;
};

void from_json(const nlohmann::ordered_json& json, SignInSuccessFlow& flow);
void from_json(const nlohmann::ordered_json& json, SignInSuccessFlowSettings& settings);
// A view with "PrefabId" is the single screen, else one with "QuestionsFlows" a question sequence;
// throws std::invalid_argument "Unable to determine the correct type to deserialize to for
// BaseSignInSuccessView" otherwise, and for a property no kind declares.
std::shared_ptr<const BaseSignInSuccessView> ReadSignInSuccessView(const nlohmann::ordered_json& json);
void from_json(const nlohmann::ordered_json& json, SignInSuccessViewSettings& settings);

class SignInSuccessScreenData final : public ui::core::ScreenData {
public:
    // Throws std::invalid_argument "flow" or "view" for a missing one.
    SignInSuccessScreenData(std::string from, std::shared_ptr<const SignInSuccessFlow> flow,
                            std::shared_ptr<const BaseSignInSuccessView> view);
    std::shared_ptr<const SignInSuccessFlow> Flow;
    std::shared_ptr<const BaseSignInSuccessView> View;
};

class SignInSuccessScreenView : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<SignInSuccessScreenView>& t);
    engine::Handle<ui::tools::StateButton> _confirmButton;
    engine::Event<> ConfirmClicked;
    // Sent as "sign_in_success_screen" when shown.
    nlohmann::ordered_json AnalyticsParameters = nlohmann::ordered_json::object();

    void Show() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    virtual void OnConfirmClicked() { ConfirmClicked.Raise(); }
};

// The confirmation with a second button that offers to personalize the app. Each button sends
// "pop_up_click" with the view's pop-up type and "get_started" or "personalized"; the screen's
// controller listens to the confirm button only.
class SignInSuccessWithPersonalizationScreenView final : public SignInSuccessScreenView {
public:
    static void Fields(engine::FieldTable<SignInSuccessWithPersonalizationScreenView>& t);
    engine::Handle<ui::tools::StateButton> _personalizationButton;
    std::string _popUpType;
    engine::Event<> PersonalizationClicked;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnConfirmClicked() override;

private:
    void OnPersonalizationClicked();
};

// The single confirmation screen: its confirm button, once, hides the whole accounts' context.
class SignInSuccessScreenController final : public ui::core::ScreenController<SignInSuccessScreenView> {
public:
    SignInSuccessScreenController(std::shared_ptr<ui::core::IViewFactory> views, std::string prefabId,
                                  std::shared_ptr<ui::core::IUIContext> authenticationContext);
    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::SignInSuccess; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;

protected:
    SignInSuccessScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    std::shared_ptr<ui::core::IViewFactory> _views;
    std::string _prefabId;
    std::shared_ptr<ui::core::IUIContext> _authenticationContext;
    bool _completed = false;
};

class ISignInSuccessFactory {
public:
    virtual ~ISignInSuccessFactory() = default;
    // Throws std::invalid_argument "Unsupported screen type: <type>" for a view type it cannot make.
    virtual ui::core::ScreenControllerPtr Create(const BaseSignInSuccessWithViewTypeView& view) = 0;
};

class SignInSuccessFactory final : public ISignInSuccessFactory {
public:
    SignInSuccessFactory(std::shared_ptr<ui::core::IViewFactory> views,
                         std::shared_ptr<ui::core::IUIContext> authenticationContext);
    ui::core::ScreenControllerPtr Create(const BaseSignInSuccessWithViewTypeView& view) override;

private:
    std::shared_ptr<ui::core::IViewFactory> _views;
    std::shared_ptr<ui::core::IUIContext> _authenticationContext;
};

class SignInSuccessScreenCoordinator final : public ui::core::IScreenController {
public:
    static constexpr std::string_view CounterKey = "sign_in_success";

    // Reads both records now; a record that cannot be read leaves the coordinator showing nothing.
    // `makeQuestions` makes a new question sequence for each opening that shows one; without it a
    // question view is refused as unsupported.
    SignInSuccessScreenCoordinator(services::remote_configs::IConfigsProvider& configs,
                                   std::shared_ptr<core::condition_checker::IConditionChecker> conditions,
                                   std::shared_ptr<ISignInSuccessFactory> factory,
                                   std::function<ui::core::ScreenControllerPtr()> makeQuestions = {});
    ~SignInSuccessScreenCoordinator() override { SignInSuccessScreenCoordinator::Dispose(); }

    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::SignInSuccess; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;
    void Dispose() override;
    engine::Event<engine::EnumKey, ui::core::ScreenDataPtr>& ScreenRequested() override { return _screenRequested; }
    engine::Event<ui::core::ScreenDataPtr>& PreviousWindowRequested() override { return _previousWindowRequested; }

private:
    void Forward(const ui::core::ScreenControllerPtr& controller);
    void StopForwarding();

    std::shared_ptr<const SignInSuccessFlowSettings> _flows;
    std::shared_ptr<const SignInSuccessViewSettings> _views;
    std::shared_ptr<core::condition_checker::IConditionChecker> _conditions;
    std::shared_ptr<ISignInSuccessFactory> _factory;
    std::function<ui::core::ScreenControllerPtr()> _makeQuestions;
    ui::core::ScreenControllerPtr _current;
    engine::ListenerId _requested = 0, _previous = 0;
    engine::Event<engine::EnumKey, ui::core::ScreenDataPtr> _screenRequested;
    engine::Event<ui::core::ScreenDataPtr> _previousWindowRequested;
};

void RegisterSignInSuccessTypes(engine::TypeRegistry& registry);

}  // namespace screens::accounts
