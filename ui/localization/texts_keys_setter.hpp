#pragma once
// Remotely configured texts: settings map a view's text ids to localization keys, and a setter
// applies such a map to the text binds the view declares. The child variant picks, for texts
// that have one, the variant that addresses the child by name when the name is known.

#include "core/onboarding/onboarding_storage.hpp"
#include "core/profiles/children_data_provider.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "services/localization/text_localization_setter.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui::localization {

// Text id to localization key, in the settings' order.
using TextKeys = std::vector<std::pair<std::string, std::string>>;
using Formatters = std::optional<std::vector<foundation::FormatArgument>>;

struct TextBind {
    TextBind(std::string id, services::localization::TextManualLocalizationSetter* text)
        : Id(std::move(id)), Text(text) {}
    std::string Id;
    services::localization::TextManualLocalizationSetter* Text = nullptr;
};

struct ConditionalTextKeyReplaceBind {
    std::string DefaulId;       // the variant without the child's name
    std::string ConditionalId;  // the variant with it
};

class TextsKeysSetter {
public:
    explicit TextsKeysSetter(std::vector<TextBind> textBinds = {}) : TextBinds(std::move(textBinds)) {}
    virtual ~TextsKeysSetter() = default;

    // Each entry's key goes to the first bind of its id. Throws std::invalid_argument "Text bind for
    // text key: '<id>' not exist!" for an entry without a bind; the entries before it stay applied.
    void SetTextLocalizationKeys(const TextKeys& textKeys, const Formatters& formatters);
    virtual std::vector<std::string> GetAllTextKeys() const;
    // The authoring check: a warning for no binds, else the first invalid bind's message as an
    // error. Empty when all is well.
    std::optional<std::pair<bool, std::string>> Validate() const;

    std::vector<TextBind> TextBinds;

protected:
    static void Apply(const std::vector<TextBind>& binds, const TextKeys& textKeys, const Formatters& formatters);
};

class ChildTextsKeysSetter final : public TextsKeysSetter {
public:
    ChildTextsKeysSetter(std::vector<TextBind> textBinds = {},
                         std::vector<ConditionalTextKeyReplaceBind> childNameReplaceTextKeys = {})
        : TextsKeysSetter(std::move(textBinds)), _childNameReplaceTextKeys(std::move(childNameReplaceTextKeys)) {}

    // Without an onboarding store the binds and the map are used as they are.
    void SetTextLocalizationKeys(const TextKeys& textKeys, const Formatters& formatters,
                                 ::core::onboarding::OnBoardingStorage* onBoardingStorage);
    // Keeps the profiles manager and the children data for later calls.
    void SetTextLocalizationKeys(const TextKeys& textKeys, const Formatters& formatters,
                                 ::core::onboarding::OnBoardingStorage* onBoardingStorage,
                                 ::core::profiles::IProfilesManager* profilesManager,
                                 ::core::profiles::IChildrenDataProvider* childrenDataProvider);
    std::vector<std::string> GetAllTextKeys() const override;

private:
    bool IsChildNameKnown() const;

    std::vector<ConditionalTextKeyReplaceBind> _childNameReplaceTextKeys;
    ::core::onboarding::OnBoardingStorage* _onBoardingStorage = nullptr;
    ::core::profiles::IProfilesManager* _profilesManager = nullptr;
    ::core::profiles::IChildrenDataProvider* _childrenDataProvider = nullptr;
};

}  // namespace ui::localization
