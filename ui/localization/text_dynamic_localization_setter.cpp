/*
 * Chooses a localization key at display time and shows its text. UpdateLocalization is the fixed
 * path: it asks the subclass for a key, fetches and formats the text, then passes it to the view
 * with the language it was found in. The subclasses differ only in how they determine the key, and
 * the answer-based one falls back on the profile-name rule. Sources arrive through the Construct
 * overloads and are held as raw pointers, so they must outlive the setter and be given before
 * Start, which shows the first text.
 */
#include "ui/localization/text_dynamic_localization_setter.hpp"

#include "core/common/text_case.hpp"
#include "core/profiles/profile.hpp"
#include "core/profiles/profile_data.hpp"
#include "foundation/common/string_extensions.hpp"
#include "foundation/log/dev_log.hpp"

#include <algorithm>
#include <stdexcept>

namespace ui::localization {

namespace loc = services::localization;

void TextDynamicLocalizationSetter::Construct(::core::formatting::IFormatParametersProvider* formatParametersProvider) {
    _formatParametersProvider = formatParametersProvider;
}

void TextDynamicLocalizationSetter::Start() {
    _constructed = true;
    UpdateLocalization();
}

// Being shown before Start does nothing, so no key is determined while the sources may still be on
// their way.
void TextDynamicLocalizationSetter::OnShown() {
    if (_constructed) UpdateLocalization();
}

void TextDynamicLocalizationSetter::UpdateLocalization() {
    auto key = DetermineLocalizationKey();
    if (key.empty()) throw std::invalid_argument("Determined localization key not set, object: " + _view.ObjectName());
    // Only a starting value: GetText reports the language through this reference, and UpdateView
    // needs it along with the text.
    auto language = loc::Language::None;
    auto text = GetText(key, language);
    UpdateView(text, language);
}

std::string TextDynamicLocalizationSetter::GetText(const std::string& key, loc::Language& language) {
    auto text = _localizationSystem.GetText(key, language);
    if (_formatParametersProvider == nullptr) return text;
    std::vector<foundation::FormatArgument> arguments;
    // A slot without a value becomes an empty string instead of being skipped, because skipping it
    // would shift the numbers of all later placeholders.
    for (auto& slot : _formatParametersProvider->GetParameters()) arguments.emplace_back(slot.value_or(std::string()));
    auto formatted = foundation::StringExtensions::FormatOrOriginal(text, arguments);
    // The formatter gives a malformed text back as it stands; a text without placeholders is
    // returned unchanged too, and that is no failure.
    if (formatted == text && text.find_first_of("{}") != std::string::npos) {
        // The inner throw exists to give throw_with_nested a current exception to attach. The
        // logged exception then carries the key as its message and the text as its nested cause,
        // and nothing leaves this block.
        try {
            throw std::invalid_argument("The text does not format: " + text);
        } catch (...) {
            try {
                std::throw_with_nested(std::runtime_error(key));
            } catch (...) {
                foundation::DevLog::LogException(std::current_exception());
            }
        }
    }
    return formatted;
}

void ChildAgeTextDynamicLocalizationSetter::Construct(::core::onboarding::OnBoardingStorage* onBoardingStorage) {
    _onBoardingStorage = onBoardingStorage;
}

std::string ChildAgeTextDynamicLocalizationSetter::DetermineLocalizationKey() {
    if (_onBoardingStorage == nullptr)
        throw std::logic_error("The child's age is read before the onboarding store is given");
    auto age = _onBoardingStorage->PlayerAge();
    if (age == -1) return defaultLocalizationKey;
    // Exact match only, and the first entry wins when an age is listed twice.
    auto entry = std::find_if(localizationMap.begin(), localizationMap.end(),
                              [&](const LocalizationMap& map) { return map.Age == age; });
    return entry == localizationMap.end() ? defaultLocalizationKey : entry->LocalizationKey;
}

void ProfileNameTextDynamicLocalizationSetter::Construct(
    ::core::profiles::IProfilesManager* profilesManager,
    ::core::profiles::IChildrenDataProvider* childrenDataProvider) {
    _profilesManager = profilesManager;
    _childrenDataProvider = childrenDataProvider;
}

std::string ProfileNameTextDynamicLocalizationSetter::DetermineLocalizationKey() { return ProfileNameKey(); }

bool ProfileNameTextDynamicLocalizationSetter::HasProfileName() const {
    if (_profilesManager == nullptr || _childrenDataProvider == nullptr)
        throw std::logic_error("The profile's name is read before the profiles are given");
    auto profile = _profilesManager->CurrentProfile();
    if (!profile) return false;
    auto data = profile->GetData<::core::profiles::UserData>();
    const auto& name = data->Name();
    // Empty is tested on its own, because an empty name differs from the default name and would
    // otherwise count as a real one.
    return !name.empty() && !::core::EqualsIgnoreCase(name, _childrenDataProvider->GetDefaultName());
}

// Turns the error for a missing choice into false, which lets the key lookup skip a half-filled
// entry instead of failing on it.
bool OnBoardingChoiceTextDynamicLocalizationSetter::LocalizationMap::IsValid() const {
    try {
        return !ChoiceKey.Choice().empty();
    } catch (const std::logic_error&) {
        return false;  // manual input on with no text: not set
    }
}

void OnBoardingChoiceTextDynamicLocalizationSetter::Construct(
    ::core::onboarding::OnBoardingStorage* onBoardingStorage) {
    _onBoardingStorage = onBoardingStorage;
}

std::string OnBoardingChoiceTextDynamicLocalizationSetter::DetermineLocalizationKey() {
    if (_onBoardingStorage == nullptr) throw std::logic_error("An answer is read before the onboarding store is given");
    auto choices = _onBoardingStorage->GetParameter<std::vector<std::string>>(saveKey);
    if (choices.empty()) {
        // Both lists are reset together, so answers given again later count as new and are ordered
        // afresh.
        _previousChoices = std::move(choices);
        _selectionOrder.clear();
        return ProfileNameKey();
    }
    // Must run before _previousChoices is overwritten, since it finds the new and removed answers
    // by comparing the two lists.
    UpdateSelectionOrder(choices);
    _previousChoices = std::move(choices);
    if (localizationMap.empty()) {
        foundation::DevLog::LogWarning("_localizationMap is null or empty");
        return ProfileNameKey();
    }
    if (_selectionOrder.empty()) return ProfileNameKey();
    const auto& last = _selectionOrder.back();
    for (const auto& entry : localizationMap) {
        if (entry.IsValid() && entry.ChoiceKey.Choice() == last) return entry.LocalizationKey;
    }
    return ProfileNameKey();
}

// Keeps _selectionOrder in the order in which answers were first seen, with removed ones taken
// out. With previous and order both {a, b} and choices {b, c}, a is erased and c appended, giving
// {b, c}, so c is the latest. Answers that are new in the same update are taken in stored order.
void OnBoardingChoiceTextDynamicLocalizationSetter::UpdateSelectionOrder(const std::vector<std::string>& choices) {
    auto contains = [](const std::vector<std::string>& list, const std::string& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    for (const auto& previous : _previousChoices) {
        if (!contains(choices, previous)) std::erase(_selectionOrder, previous);
    }
    for (const auto& choice : choices) {
        // The second check keeps an answer stored twice from entering the order twice.
        if (!contains(_previousChoices, choice) && !contains(_selectionOrder, choice))
            _selectionOrder.push_back(choice);
    }
}

}  // namespace ui::localization
