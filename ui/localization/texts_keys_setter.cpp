/*
 * Hands localization keys to text setters by looking up each entry's id among the binds. The base
 * class applies its binds directly. The child variant first builds a temporary bind list, in which
 * some ids are replaced when the child's name is known, removes the entries of the variant not in
 * use, and then goes through the same Apply. The sources of the name are kept between calls as raw
 * pointers, and the profile sources change only through the longest overload.
 */
#include "ui/localization/texts_keys_setter.hpp"

#include "core/common/text_case.hpp"
#include "core/profiles/profile.hpp"
#include "core/profiles/profile_data.hpp"
#include "foundation/common/string_extensions.hpp"
#include "foundation/log/dev_log.hpp"

#include <algorithm>
#include <stdexcept>

namespace ui::localization {

void TextsKeysSetter::SetTextLocalizationKeys(const TextKeys& textKeys, const Formatters& formatters) {
    Apply(TextBinds, textKeys, formatters);
}

// Works entry by entry without undoing anything: if a later id has no bind, the texts set before
// it keep their new keys. If several binds share an id, the first one gets the key.
void TextsKeysSetter::Apply(const std::vector<TextBind>& binds, const TextKeys& textKeys,
                            const Formatters& formatters) {
    if (binds.empty() || textKeys.empty()) return;
    for (const auto& [id, key] : textKeys) {
        auto bind = std::find_if(binds.begin(), binds.end(), [&](const TextBind& b) { return b.Id == id; });
        if (bind == binds.end()) throw std::invalid_argument("Text bind for text key: '" + id + "' not exist!");
        if (bind->Text == nullptr) throw std::logic_error("Must set text component for: " + id);
        bind->Text->SetKey(key, formatters);
    }
}

std::vector<std::string> TextsKeysSetter::GetAllTextKeys() const {
    std::vector<std::string> ids;
    for (auto& bind : TextBinds) ids.push_back(bind.Id);
    return ids;
}

// Reports the first problem found and stops; no value means that the binds are in order.
std::optional<std::pair<bool, std::string>> TextsKeysSetter::Validate() const {
    if (TextBinds.empty()) return std::pair{false, std::string("Text binds empty")};
    for (auto& bind : TextBinds) {
        std::string message;
        // IsIdValid fills message with the reason, so an empty id ends up as "Id can`t be empty".
        if (!foundation::StringUtils::IsIdValid(bind.Id, message)) return std::pair{true, "Id " + message};
        if (bind.Text == nullptr) return std::pair{true, "Must set text component for: " + bind.Id};
    }
    return std::nullopt;
}

void ChildTextsKeysSetter::SetTextLocalizationKeys(const TextKeys& textKeys, const Formatters& formatters,
                                                   ::core::onboarding::OnBoardingStorage* onBoardingStorage,
                                                   ::core::profiles::IProfilesManager* profilesManager,
                                                   ::core::profiles::IChildrenDataProvider* childrenDataProvider) {
    // Stored first because the shorter overload reads them when it checks the name, and later
    // calls to that overload go on using them.
    _profilesManager = profilesManager;
    _childrenDataProvider = childrenDataProvider;
    SetTextLocalizationKeys(textKeys, formatters, onBoardingStorage);
}

// Picks one variant for each bind that has a replacement. With title replaced by title_named, a
// known name binds title_named to the title's text and drops the title entry; an unknown name
// keeps title and drops title_named. Binds without a replacement pass through unchanged.
void ChildTextsKeysSetter::SetTextLocalizationKeys(const TextKeys& textKeys, const Formatters& formatters,
                                                   ::core::onboarding::OnBoardingStorage* onBoardingStorage) {
    // A copy, since entries are erased from it below and the caller may pass the same map again.
    TextKeys keys = textKeys;
    _onBoardingStorage = onBoardingStorage;
    if (_onBoardingStorage == nullptr) {
        Apply(TextBinds, keys, formatters);
        return;
    }
    bool nameKnown = IsChildNameKnown();
    std::vector<TextBind> binds;
    std::vector<std::string> dropped;
    for (auto& bind : TextBinds) {
        auto replace = std::find_if(_childNameReplaceTextKeys.begin(), _childNameReplaceTextKeys.end(),
                                    [&](const ConditionalTextKeyReplaceBind& r) { return r.DefaulId == bind.Id; });
        if (replace == _childNameReplaceTextKeys.end()) {
            binds.push_back(bind);
        } else if (nameKnown) {
            binds.emplace_back(replace->ConditionalId, bind.Text);
            dropped.push_back(replace->DefaulId);
        } else {
            binds.push_back(bind);
            dropped.push_back(replace->ConditionalId);
        }
    }
    // Needed before Apply, which throws for an id without a bind: the unused variant has none in
    // the temporary list.
    std::erase_if(keys, [&](const auto& entry) {
        return std::find(dropped.begin(), dropped.end(), entry.first) != dropped.end();
    });
    Apply(binds, keys, formatters);
}

// Needs a non-null onboarding store, which its caller has already checked. A name entered in
// onboarding settles the matter before the profile is looked at.
bool ChildTextsKeysSetter::IsChildNameKnown() const {
    if (!_onBoardingStorage->PlayerName().empty()) return true;
    if (_profilesManager == nullptr || _childrenDataProvider == nullptr) return false;
    try {
        auto profile = _profilesManager->CurrentProfile();
        auto name = profile->GetData<::core::profiles::UserData>()->Name();
        return !::core::EqualsIgnoreCase(name, _childrenDataProvider->GetDefaultName());
    } catch (const std::exception&) {
        // A failed profile lookup, such as one without user data, is logged and counts as an
        // unknown name, so the plain texts are still shown.
        foundation::DevLog::LogException(std::current_exception());
        return false;
    }
}

std::vector<std::string> ChildTextsKeysSetter::GetAllTextKeys() const {
    auto ids = TextsKeysSetter::GetAllTextKeys();
    // Lists both variants of a replaced id, although one call uses only one of them, so a caller
    // can supply keys for either case.
    for (auto& replace : _childNameReplaceTextKeys) ids.push_back(replace.ConditionalId);
    return ids;
}

}  // namespace ui::localization
