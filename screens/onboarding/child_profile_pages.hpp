#pragma once
// The pages that describe the child: name, age, an age-specific message and the character that
// stands for it. Each answer is kept in the onboarding answer store and in the current child
// profile at once, at every change, so that leaving a page with Back keeps the last value.

#include "engine/tasks/cancellation.hpp"
#include "screens/onboarding/page_controller.hpp"
#include "screens/onboarding/page_view_contracts.hpp"

#include <memory>
#include <optional>

namespace core::onboarding {
class OnBoardingStorage;
}
namespace core::profiles {
class IProfilesManager;
class IChildrenDataProvider;
class UserData;
}  // namespace core::profiles
namespace engine {
class Sprite;
}

namespace screens::onboarding {

class NamePageModel final {
public:
    // Throws std::invalid_argument naming a missing service. A stored name that is blank is
    // stored again as empty, so that the profile gets the default name.
    NamePageModel(std::shared_ptr<core::onboarding::OnBoardingStorage> storage,
                  std::shared_ptr<core::profiles::IProfilesManager> profilesManager,
                  std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider);

    const std::string& GetSavedName() const;
    // Blank: the store's name becomes empty and the profile's the default name. Otherwise both
    // become the name as typed.
    void SaveName(const std::string& name);
    void UpdateProfileName(const std::string& name);

private:
    std::shared_ptr<core::onboarding::OnBoardingStorage> _storage;
    std::shared_ptr<core::profiles::IProfilesManager> _profilesManager;
    std::shared_ptr<core::profiles::IChildrenDataProvider> _childrenDataProvider;
};

class AgePageModel final {
public:
    static constexpr int32_t UnsetAge = -1;

    // Throws std::invalid_argument naming a missing service.
    AgePageModel(std::shared_ptr<core::onboarding::OnBoardingStorage> storage,
                 std::shared_ptr<core::profiles::IProfilesManager> profilesManager);
    // Years; UnsetAge when not answered.
    int32_t GetSavedAge() const;
    void SaveAge(int32_t age);

private:
    std::shared_ptr<core::onboarding::OnBoardingStorage> _storage;
    std::shared_ptr<core::profiles::IProfilesManager> _profilesManager;
};

// The chosen character, stored as its icon id (a CharacterType name) in a one-element list.
class CharacterSelectionModel final {
public:
    static constexpr const char* SaveKey = "character_save_key";

    // Throws std::invalid_argument naming a missing service.
    CharacterSelectionModel(std::shared_ptr<core::profiles::IProfilesManager> profilesManager,
                            std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider,
                            std::shared_ptr<core::onboarding::OnBoardingStorage> storage);

    bool IsCharacterIconSelected() const { return !GetSavedIconName().empty(); }
    // Empty when none is stored.
    std::string GetSavedIconName() const;
    // The saved character's picture, the default one when the saved id has none.
    engine::Ref<engine::Sprite> GetCharacterIcon();
    // An id without a picture is replaced by the default id (logged). Stores it and makes it the
    // current profile's icon.
    void SetCharacterIcon(const std::string& iconId);
    void SaveIconName(const std::string& iconName);

private:
    bool HasIcon(const std::string& iconId) const;

    std::shared_ptr<core::profiles::IProfilesManager> _profilesManager;
    std::shared_ptr<core::profiles::IChildrenDataProvider> _childrenDataProvider;
    std::shared_ptr<core::onboarding::OnBoardingStorage> _storage;
};

class NameAdapter final : public PageController<INamePageView> {
public:
    // Throws std::invalid_argument naming "model".
    NameAdapter(INamePageView* view, std::shared_ptr<NamePageModel> model);

    void Initialize(bool canBeRevoked, const PageArguments& arguments) override;
    AnalyticsMap GetInteractionData() override;

protected:
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;
    // A name of at least two characters (not bytes).
    bool IsAnswered() override;

private:
    void InputChangeName(const std::string& name);

    std::shared_ptr<NamePageModel> _model;
    std::optional<engine::ListenerId> _inputChanged;
};

class AgeAdapter final : public PageController<IAgePageView, AutoCompletePageSettings> {
public:
    // Throws std::invalid_argument naming "model".
    AgeAdapter(IAgePageView* view, std::shared_ptr<AgePageModel> model);
    ~AgeAdapter() override;

    // Leaving the page drops a pending automatic completion.
    void Complete() override;
    AnalyticsMap GetInteractionData() override;

protected:
    void SetPageSettings(const AutoCompletePageSettings& settings) override;
    void InitializeView() override;
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;
    bool IsAnswered() override;

private:
    void ChangePlayerAge(int32_t age);
    void CancelAutoComplete();

    std::shared_ptr<AgePageModel> _model;
    bool _autoCompleteOnAnswered = false;
    float _autoCompleteDelay = 0;
    bool _autoCompleteScheduled = false;
    std::optional<engine::CancellationSource> _autoComplete;
    std::optional<engine::ListenerId> _ageChanged;
};

// Shows a message for the stored age; without one the view shows its neutral variant.
class AgeSpecificController final : public PageController<IAgeSpecificPageView> {
public:
    // Throws std::invalid_argument naming "model".
    AgeSpecificController(IAgeSpecificPageView* view, std::shared_ptr<AgePageModel> model);
    void Initialize(bool canBeRevoked, const PageArguments& arguments) override;
    AnalyticsMap GetBaseAnalyticsData() override;

private:
    std::shared_ptr<AgePageModel> _model;
};

class ChooseCharacterController final : public PageController<IChooseCharacterPageView> {
public:
    static constexpr const char* SwipeEvent = "swipe";

    // Throws std::invalid_argument naming "model".
    ChooseCharacterController(IChooseCharacterPageView* view, std::shared_ptr<CharacterSelectionModel> model);

    void Initialize(bool canBeRevoked, const PageArguments& arguments) override;
    AnalyticsMap GetInteractionData() override;

protected:
    // Throws std::invalid_argument when the saved character is not one of the view's.
    void InitializeView() override;
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;
    // Without a choice, the first listed character is chosen: a completed page always leaves one.
    void CompletePage() override;
    bool IsAnswered() override { return _selectedCharacter != choice::CharacterType::None; }

private:
    void OnScrollChanged(int32_t index, const CharacterSelection& character);

    std::shared_ptr<CharacterSelectionModel> _model;
    PageDataPtr _pageData;
    bool _isInitialized = false;
    choice::CharacterType _selectedCharacter = choice::CharacterType::None;
    int32_t _selectedIndex = 0;
    std::optional<engine::ListenerId> _scrollChanged;
};

}  // namespace screens::onboarding
