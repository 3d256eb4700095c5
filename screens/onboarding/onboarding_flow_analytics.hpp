#pragma once
// The analytics of onboarding-style template screens of a flow: one handler for each screen event
// worth reporting (shown, shown with the answers given so far, completed with this screen's
// answers, closed or left through a branch), the learning-profile screen's handler, and the
// installers that templates place on their screens.

#include "engine/container/lifecycle.hpp"
#include "engine/core/object.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "flows/screens/screen_controller.hpp"
#include "flows/screens_graph/branching_screen_controller.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core::onboarding {
class OnBoardingStorage;
}
namespace core::web_onboarding {
class IUserMetaDataProvider;
}

namespace screens::onboarding {

// "onboarding_screen" with "page_topic" when the screen is shown.
class OnboardingShownAnalyticsHandler : public engine::Object,
                                        public engine::IInitializable,
                                        public engine::IDisposable {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;

    // Throws std::invalid_argument naming "analyticsType" or "controller".
    void Construct(std::string analyticsType, engine::Ref<flows::screens::IScreenController> controller);
    void Initialize() override;
    void Dispose() override;

protected:
    virtual void OnShown();
    const std::string& AnalyticsType() const noexcept { return _analyticsType; }

private:
    std::string _analyticsType;
    engine::Ref<flows::screens::IScreenController> _controller;
    engine::ListenerId _shown = 0;
};

// The same event with "answer_list": the labels of the goals, struggles and the ADHD answer given.
class OnboardingAnswersShownAnalyticsHandler final : public OnboardingShownAnalyticsHandler {
public:
    // The label of each stored answer that is reported.
    static const std::map<std::string, std::string>& AnswersMap();

    using ConstructBase = OnboardingShownAnalyticsHandler;

    // After the base's: throws std::invalid_argument naming "onBoardingStorage".
    void Construct(std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage);

protected:
    void OnShown() override;

private:
    std::shared_ptr<core::onboarding::OnBoardingStorage> _onBoardingStorage;
};

// "onboarding_page_completed" with the answers stored under the screen's question.
class OnboardingChoicesAnalyticsHandler final : public engine::Object,
                                                public engine::IInitializable,
                                                public engine::IDisposable {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;

    // Throws std::invalid_argument naming "choiceType", "analyticsType", "onboardingStorage" or
    // "controller".
    void Construct(std::string choiceType, std::string analyticsType,
                   std::shared_ptr<core::onboarding::OnBoardingStorage> onboardingStorage,
                   engine::Ref<flows::screens::IScreenController> controller);
    void Initialize() override;
    void Dispose() override;

private:
    void OnCompleted();

    std::string _choiceType;
    std::string _analyticsType;
    std::shared_ptr<core::onboarding::OnBoardingStorage> _onboardingStorage;
    engine::Ref<flows::screens::IScreenController> _controller;
    engine::ListenerId _completed = 0;
};

// "onboarding_page_completed" when the screen completes and when it is left through a branch that
// stands for an answer; the answer, once known, goes with every later event.
class OnboardingClosedAnalyticsHandler final : public engine::Object,
                                               public engine::IInitializable,
                                               public engine::IDisposable {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;

    // Throws std::invalid_argument naming "analyticsType", or saying that a screen controller is
    // needed when neither is given.
    void Construct(std::string analyticsType, std::map<std::string, std::string> branchKeyToAnswer,
                   std::optional<engine::Ref<flows::screens::IScreenController>> screenController,
                   std::optional<engine::Ref<flows::graph::IBranchingScreenController>> branchingScreenController);
    void Initialize() override;
    void Dispose() override;

private:
    void OnBranchCompleted(const std::string& branchKey);
    void Send();

    std::string _analyticsType;
    std::map<std::string, std::string> _branchKeyToAnswer;
    engine::Ref<flows::screens::IScreenController> _screenController;
    engine::Ref<flows::graph::IBranchingScreenController> _branchingScreenController;
    std::string _pendingAnswer;
    engine::ListenerId _completed = 0;
    engine::ListenerId _branch = 0;
};

// "learning_profile_screen" when shown and "learning_profile_screen_completed" when closed, both
// with the answers of the web quiz.
class LearningProfileAnalyticsHandler final : public engine::Object,
                                              public engine::IInitializable,
                                              public engine::IDisposable {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;
    static constexpr std::string_view ShownEvent = "learning_profile_screen";
    static constexpr std::string_view CompletedEvent = "learning_profile_screen_completed";

    // Throws std::invalid_argument naming "screenController" or "userMetaDataProvider".
    void Construct(std::string pageTopic, engine::Ref<flows::screens::IScreenController> screenController,
                   std::shared_ptr<core::web_onboarding::IUserMetaDataProvider> userMetaDataProvider);
    void Initialize() override;
    void Dispose() override;

    // "view:id1,id2;view2:id3"; empty without answers.
    std::string AnswerList() const;

private:
    void Send(std::string_view eventName) const;

    std::string _pageTopic;
    engine::Ref<flows::screens::IScreenController> _screenController;
    std::shared_ptr<core::web_onboarding::IUserMetaDataProvider> _userMetaDataProvider;
    engine::ListenerId _shown = 0;
    engine::ListenerId _closed = 0;
};

class OnboardingShownAnalyticsHandlerInstaller : public flows::BridgeInstaller {
public:
    std::string AnalyticsType;

    std::string TypeName() const override { return "OnboardingShownAnalyticsHandlerInstaller"; }

protected:
    // Throws std::invalid_argument without an analytics type.
    void InstallBindings() override;
    void RequireAnalyticsType() const;
};

class OnboardingAnswersShownAnalyticsHandlerInstaller final : public OnboardingShownAnalyticsHandlerInstaller {
public:
    std::string TypeName() const override { return "OnboardingAnswersShownAnalyticsHandlerInstaller"; }

protected:
    void InstallBindings() override;
};

class OnboardingChoicesAnalyticsHandlerInstaller final : public flows::BridgeInstaller {
public:
    std::string choiceType;
    std::string analyticsType;

    std::string TypeName() const override { return "OnboardingChoicesAnalyticsHandlerInstaller"; }

protected:
    // Throws std::invalid_argument without a choice type, then without an analytics type.
    void InstallBindings() override;
};

struct BranchAnswerEntry {
    std::string BranchKey;
    std::string Answer;
};

class OnboardingClosedAnalyticsHandlerInstaller final : public flows::BridgeInstaller {
public:
    std::string analyticsType;
    // Entries with an empty branch key are passed over; a later entry for a key replaces an earlier.
    std::vector<BranchAnswerEntry> answers;

    std::string TypeName() const override { return "OnboardingClosedAnalyticsHandlerInstaller"; }

protected:
    void InstallBindings() override;
};

class LearningProfileAnalyticsInstaller final : public flows::BridgeInstaller {
public:
    std::string pageTopic = "LearningProfile";

    std::string TypeName() const override { return "LearningProfileAnalyticsInstaller"; }

protected:
    void InstallBindings() override;
};

}  // namespace screens::onboarding
