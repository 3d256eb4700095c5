#pragma once
// The information screen: one entry controller registered for ScreenType::Information reports the
// record's show event and hands the record to one of three presentations, the popup with answer
// buttons, the note that closes itself, or the platform's alert dialog. An older popup still on
// screen disappears at once. Answers go back only through the record's callbacks, which run after
// the popup closed.

#include "integrations/native_popup/native_popup.hpp"
#include "services/localization/localization_system.hpp"
#include "services/web/connection_checker.hpp"
#include "ui/core/screen_controller.hpp"
#include "ui/core/view_factory.hpp"
#include "ui/information/information_views.hpp"

#include <memory>

namespace ui::information {

class ActionInformationScreenController final : public core::ScreenController<ActionInformationScreenView> {
public:
    explicit ActionInformationScreenController(std::shared_ptr<core::IViewFactory> viewFactory)
        : _viewFactory(std::move(viewFactory)) {}
    core::ScreenType ScreenKey() const override { return core::ScreenType::Information; }
    // Builds a fresh view from the record's view id. Throws std::invalid_argument without a record.
    void Initialize(const core::ScreenDataPtr& screenData) override;
    // Once per opening.
    void Complete() override;

protected:
    ActionInformationScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnAnswerClicked(AnswerType answerType);

    std::shared_ptr<core::IViewFactory> _viewFactory;
    std::shared_ptr<const InformationScreenData> _screenData;
    bool _isCompleted = false;
    engine::ListenerId _answerListener = 0;
    engine::ListenerId _closeListener = 0;
};

class AutoInformationScreenController final : public core::ScreenController<AutoInformationScreenView> {
public:
    explicit AutoInformationScreenController(std::shared_ptr<core::IViewFactory> viewFactory)
        : _viewFactory(std::move(viewFactory)) {}
    core::ScreenType ScreenKey() const override { return core::ScreenType::Information; }
    // Reuses its view. Throws std::invalid_argument without a record.
    void Initialize(const core::ScreenDataPtr& screenData) override;
    void Complete() override;

protected:
    AutoInformationScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    std::shared_ptr<core::IViewFactory> _viewFactory;
    std::shared_ptr<const InformationScreenData> _screenData;
    engine::ListenerId _shownListener = 0;
};

// The record as the platform's dialog: answers are matched to the record's buttons by name.
class NativeInformationScreenController final {
public:
    explicit NativeInformationScreenController(std::shared_ptr<services::localization::ILocalizationSystem> texts)
        : _localizationSystem(std::move(texts)) {}
    // Throws std::invalid_argument without a record.
    void Initialize(const core::ScreenDataPtr& screenData);
    void OnCompleted(integrations::AnswerType nativeAnswerType);

private:
    std::shared_ptr<services::localization::ILocalizationSystem> _localizationSystem;
    std::shared_ptr<const InformationScreenData> _screenData;
};

class InformationScreenControllerMediator final : public core::ScreenController<core::IView> {
public:
    static constexpr std::string_view InternetReachableParameter = "internet_reachable";
    static constexpr std::string_view FromParameter = "from";

    InformationScreenControllerMediator(std::shared_ptr<NativeInformationScreenController> native,
                                        engine::Ref<AutoInformationScreenController> autoController,
                                        engine::Ref<ActionInformationScreenController> actionController,
                                        engine::Ref<services::web::IConnectionChecker> connectionChecker);
    core::ScreenType ScreenKey() const override { return core::ScreenType::Information; }
    // Throws std::invalid_argument unless the data is an InformationScreenData.
    void Initialize(const core::ScreenDataPtr& screenData) override;
    // Once per opening; a native dialog stays.
    void Complete() override;
    void Dispose() override;

protected:
    void Subscribe() override {}
    void Unsubscribe() override {}

private:
    std::shared_ptr<NativeInformationScreenController> _nativeInformationScreenController;
    engine::Ref<AutoInformationScreenController> _autoInformationScreenController;
    engine::Ref<ActionInformationScreenController> _actionInformationScreenController;
    engine::Ref<services::web::IConnectionChecker> _connectionChecker;
    bool _isCompleted = false;
};

}  // namespace ui::information
