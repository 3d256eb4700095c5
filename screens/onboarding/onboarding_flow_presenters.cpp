/*
 * Runs a choice question on a flow screen and, separately, puts a child's avatar into an image.
 * Construct checks its input and subscribes, Initialize arranges the answers and locks Continue,
 * and the first showing empties the stored answer. After that each click updates the list of
 * selected choices, from which the stored answers and the state of Continue are both derived. That
 * list is kept in the order of selection, which decides what gives way when the limit is reached.
 * The installers check the template's fields and hand them to the presenters as arguments.
 */
#include "screens/onboarding/onboarding_flow_presenters.hpp"

#include "core/onboarding/onboarding_storage.hpp"
#include "core/profiles/children_data_provider.hpp"
#include "core/profiles/profile_data.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "screens/onboarding/choice_elements.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/localization/text_dynamic_localization_setter.hpp"

#include <algorithm>
#include <stdexcept>

namespace screens::onboarding {

std::string InstallerError(const std::string& typeName, const std::string& what) {
    return "[" + typeName + "] " + what + ". Please validate the screen template";
}

void OnboardingScreenPresenter::Construct(engine::Ref<flows::screens::IScreenController> screenController, Setup setup,
                                          std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage) {
    if (!screenController) throw std::invalid_argument("screenController");
    if (setup.choiceViewsPresenters.empty()) throw std::invalid_argument("choiceViewsPresenters");
    if (!onBoardingStorage) throw std::invalid_argument("onBoardingStorage");
    if (setup.onboardingType.empty()) throw std::invalid_argument("onboardingType");
    if (!setup.continueButton) throw std::invalid_argument("continueButton");
    // The limit must be at least 1: with 0 the click handler would find an empty list already full
    // and call front() on it.
    setup.maxSelected = std::max(setup.maxSelected, 1);
    _screenController = std::move(screenController);
    _setup = std::move(setup);
    _onBoardingStorage = std::move(onBoardingStorage);
    // Comes last because it reads the members set above; a failed check therefore leaves no
    // listener behind.
    Subscribe();
}

void OnboardingScreenPresenter::Subscribe() {
    for (auto& choice : _setup.choiceViewsPresenters) {
        // Empty entries are passed over. The exclusive answer gets no listener of its own, so it
        // has to be in this list too for its clicks to be handled.
        if (!choice) continue;
        auto id = choice->Selected.Add(this, [this](ChoiceElement& sender) { OnChoiceClicked(&sender); });
        _choiceListeners.emplace_back(choice, id);
    }
    _shownListener = _screenController->Shown.Add(this, &OnboardingScreenPresenter::ScreenControllerShown);
}

void OnboardingScreenPresenter::UnSubscribe() {
    // The choices are held by handle because they may be gone by now; only those still alive have
    // a listener to remove. Clearing the list and the id makes a second call harmless.
    for (auto& [choice, id] : _choiceListeners)
        if (auto* alive = choice.TryGet()) alive->Selected.Remove(id);
    _choiceListeners.clear();
    if (_shownListener && _screenController) _screenController->Shown.Remove(_shownListener);
    _shownListener = 0;
}

void OnboardingScreenPresenter::Initialize() {
    // A copy is shuffled, so the setup keeps the authored order.
    auto shuffled = _setup.choiceViewsPresenters;
    foundation::ListExtensions::Shuffle(shuffled);
    // Each choice is moved to the front in turn, so the last one shuffled ends up first: A, B, C
    // is displayed as C, B, A.
    for (auto& choice : shuffled)
        if (auto* alive = choice.TryGet()) alive->Owner().SetAsFirstSibling();
    // Has to follow the loop, which would otherwise move the exclusive answer to the front with
    // the rest.
    if (auto* single = _setup.singleSelectButton.TryGet()) single->Owner().SetAsLastSibling();
    _setup.continueButton->SetInteractable(false);
    _setup.continueButton->SetSelected(false);
}

void OnboardingScreenPresenter::ScreenControllerShown() {
    // The answers are emptied once in the presenter's life, so coming back to the screen keeps
    // what was chosen.
    if (_isAnswersReset) return;
    _isAnswersReset = true;
    _onBoardingStorage->SetParameter(_setup.onboardingType, std::vector<std::string>{});
    UpdateTiboLocalization();
}

// Changes the element's mark and the list together so that the two stay in step.
void OnboardingScreenPresenter::Deselect(ChoiceElement& choice) {
    choice.SetIsSelected(false);
    std::erase_if(_selectedChoices,
                  [&](const engine::Handle<ChoiceElement>& held) { return held.TryGet() == &choice; });
}

void OnboardingScreenPresenter::OnChoiceClicked(engine::Object* sender) {
    auto* choice = dynamic_cast<ChoiceElement*>(sender);
    if (!choice) return;
    // May be null. The clicked choice is not, so without an exclusive answer neither branch below
    // is taken.
    auto* single = _setup.singleSelectButton.TryGet();
    // The element has already switched when this runs: IsSelected gives the state after the click.
    if (choice->IsSelected()) {
        // Exclusion works both ways: picking the exclusive answer clears all others, and picking
        // another one drops the exclusive answer. It runs before the limit is checked, so a place
        // freed here counts.
        if (choice == single) {
            for (auto& held : _selectedChoices)
                if (auto* alive = held.TryGet()) alive->SetIsSelected(false);
            _selectedChoices.clear();
        } else if (single && single->IsSelected()) {
            Deselect(*single);
        }
        // The oldest selection makes room for the new one. With a limit of 2 and A, B selected,
        // clicking C unmarks A and leaves B, C; with a limit of 1 each click replaces the previous
        // answer.
        if (std::ssize(_selectedChoices) >= _setup.maxSelected) {
            if (auto* oldest = _selectedChoices.front().TryGet()) oldest->SetIsSelected(false);
            _selectedChoices.erase(_selectedChoices.begin());
        }
        _selectedChoices.emplace_back(choice);
    } else {
        // Removing the last selection leaves the list empty, which locks Continue again below.
        std::erase_if(_selectedChoices,
                      [&](const engine::Handle<ChoiceElement>& held) { return held.TryGet() == choice; });
    }

    std::vector<std::string> answers;
    for (auto& held : _selectedChoices)
        if (auto* alive = held.TryGet()) answers.push_back(alive->ChoiceKey.Choice());
    // Replaces the whole list, so a deselected answer disappears from storage as well. It must
    // come before the text update, because the texts show the stored answers.
    _onBoardingStorage->SetParameter(_setup.onboardingType, answers);
    UpdateTiboLocalization();
    bool answered = !_selectedChoices.empty();
    _setup.continueButton->SetInteractable(answered);
    _setup.continueButton->SetSelected(answered);
    foundation::DevLog::LogMessage(foundation::LogTags::UI(),
                                   "Choice clicked " + choice->ChoiceKey.Choice() + " for " + _setup.onboardingType);
}

void OnboardingScreenPresenter::UpdateTiboLocalization() {
    for (auto& setter : _setup.tiboLocalizationSetters)
        if (auto alive = setter.lock()) alive->UpdateLocalization();
}

void OnboardingScreenPresenterInstaller::InstallBindings() {
    if (onboardingChoices.empty()) throw std::invalid_argument(InstallerError(TypeName(), "The choices are empty"));
    if (onboardingChoiceType.empty() || onboardingChoiceType == "None")
        throw std::invalid_argument(InstallerError(TypeName(), "The onboarding choice type is not defined"));
    // The values fill Setup by position, so their order must follow the declaration order of its
    // fields.
    RootContainer().BindInterfacesTo<OnboardingScreenPresenter>().AsCached().NonLazy().WithArguments(
        OnboardingScreenPresenter::Setup{onboardingChoices, singleSelectChoice, continueView, onboardingChoiceType,
                                         maxSelected, tiboLocalizationSetters});
}

void OnboardingAvatarPresenter::Construct(engine::Handle<engine::UiImage> image,
                                          std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider,
                                          std::shared_ptr<core::profiles::IProfilesManager> profilesManager) {
    if (!image) throw std::invalid_argument("image");
    if (!childrenDataProvider) throw std::invalid_argument("childrenDataProvider");
    if (!profilesManager) throw std::invalid_argument("profilesManager");
    _image = std::move(image);
    _childrenDataProvider = std::move(childrenDataProvider);
    _profilesManager = std::move(profilesManager);
}

void OnboardingAvatarPresenter::Initialize() {
    const auto& profiles = _profilesManager->Profiles();
    // Without a first profile the image keeps the sprite it already has.
    if (profiles.empty() || !profiles.front()) return;
    // Construct checked the image, but a handle can outlive its object, so it is looked up again
    // here.
    auto* image = _image.TryGet();
    if (!image) return;
    auto userData = profiles.front()->GetData<core::profiles::UserData>();
    image->sprite = _childrenDataProvider->GetIcon(userData->IconName());
}

void OnboardingAvatarPresenterInstaller::InstallBindings() {
    if (!avatarImage) throw std::invalid_argument(InstallerError(TypeName(), "The avatar is empty"));
    RootContainer().BindInterfacesTo<OnboardingAvatarPresenter>().AsCached().NonLazy().WithArguments(avatarImage);
}

}  // namespace screens::onboarding
