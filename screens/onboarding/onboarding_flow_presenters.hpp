#pragma once
// Onboarding-style questions asked by template screens of a flow: the choice presenter runs the
// question (one or several answers, an optional answer that excludes the others) and stores the
// answers, the avatar presenter shows the first child's avatar. Each comes with the installer
// that a template places on its screen.

#include "engine/container/lifecycle.hpp"
#include "engine/core/object.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "flows/screens/screen_controller.hpp"

#include <memory>
#include <string>
#include <vector>

namespace core::onboarding {
class OnBoardingStorage;
}
namespace core::profiles {
class IChildrenDataProvider;
class IProfilesManager;
}  // namespace core::profiles
namespace engine {
class UiImage;
}
namespace ui::buttons {
class UIButton;
}
namespace ui::localization {
class TextDynamicLocalizationSetter;
}

namespace screens::onboarding {

class ChoiceElement;

using TiboTextSetters = std::vector<std::weak_ptr<ui::localization::TextDynamicLocalizationSetter>>;

class OnboardingScreenPresenter final : public engine::Object,
                                        public engine::IInitializable,
                                        public engine::IDisposable {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;

    struct Setup {
        std::vector<engine::Handle<ChoiceElement>> choiceViewsPresenters;
        // The answer that excludes all others; optional.
        engine::Handle<ChoiceElement> singleSelectButton;
        engine::Handle<ui::buttons::UIButton> continueButton;
        // The answer store key of the question.
        std::string onboardingType;
        // The most answers selected at once; below 1 counts as 1.
        int32_t maxSelected = 1;
        // The mascot's speech texts, which show the answers; those gone are passed over.
        TiboTextSetters tiboLocalizationSetters;
    };

    // Throws std::invalid_argument naming "screenController", "choiceViewsPresenters",
    // "onBoardingStorage", "onboardingType" or "continueButton"; then subscribes.
    void Construct(engine::Ref<flows::screens::IScreenController> screenController, Setup setup,
                   std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage);

    // Puts the answers in a random order (the exclusive one last) and locks Continue.
    void Initialize() override;
    void Dispose() override { UnSubscribe(); }

    void OnChoiceClicked(engine::Object* sender);
    void ScreenControllerShown();

private:
    void Subscribe();
    void UnSubscribe();
    void UpdateTiboLocalization();
    void Deselect(ChoiceElement& choice);

    engine::Ref<flows::screens::IScreenController> _screenController;
    Setup _setup;
    std::shared_ptr<core::onboarding::OnBoardingStorage> _onBoardingStorage;
    std::vector<engine::Handle<ChoiceElement>> _selectedChoices;
    std::vector<std::pair<engine::Handle<ChoiceElement>, engine::ListenerId>> _choiceListeners;
    engine::ListenerId _shownListener = 0;
    bool _isAnswersReset = false;
};

class OnboardingScreenPresenterInstaller final : public flows::BridgeInstaller {
public:
    std::vector<engine::Handle<ChoiceElement>> onboardingChoices;
    engine::Handle<ChoiceElement> singleSelectChoice;
    engine::Handle<ui::buttons::UIButton> continueView;
    std::string onboardingChoiceType;
    int32_t maxSelected = 1;
    TiboTextSetters tiboLocalizationSetters;

    std::string TypeName() const override { return "OnboardingScreenPresenterInstaller"; }

protected:
    // Throws std::invalid_argument for no choices, or a choice type that is empty or "None".
    void InstallBindings() override;
};

// Shows the avatar of the first child profile, when there is one.
class OnboardingAvatarPresenter final : public engine::Object, public engine::IInitializable {
public:
    using Contracts = engine::ContractList<engine::IInitializable>;

    // Throws std::invalid_argument naming "image", "childrenDataProvider" or "profilesManager".
    void Construct(engine::Handle<engine::UiImage> image,
                   std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider,
                   std::shared_ptr<core::profiles::IProfilesManager> profilesManager);
    void Initialize() override;

private:
    engine::Handle<engine::UiImage> _image;
    std::shared_ptr<core::profiles::IChildrenDataProvider> _childrenDataProvider;
    std::shared_ptr<core::profiles::IProfilesManager> _profilesManager;
};

class OnboardingAvatarPresenterInstaller final : public flows::BridgeInstaller {
public:
    engine::Handle<engine::UiImage> avatarImage;

    std::string TypeName() const override { return "OnboardingAvatarPresenterInstaller"; }

protected:
    // Throws std::invalid_argument without a picture.
    void InstallBindings() override;
};

// The message of an installer's authoring error: "[Type] what. Please validate the screen template".
std::string InstallerError(const std::string& typeName, const std::string& what);

}  // namespace screens::onboarding
