#pragma once
// A localized text whose key comes from an exchangeable resolver. It shows the resolved key's text in
// the current language, formatted with values given by code or else with the app's text parameters.
// Until Construct it shows whatever the view holds.

#include "core/formatting/format_parameters_provider.hpp"
#include "engine/container/container.hpp"
#include "services/localization/text_localization_setter.hpp"
#include "ui/localization/localization_key_resolver.hpp"

#include <memory>
#include <string>
#include <vector>

namespace ui::localization {

class TextUniversalLocalizationSetter final : public ::services::localization::TextLocalizationSetter {
public:
    TextUniversalLocalizationSetter(::services::localization::ILocalizedTextView& view,
                                    ::services::localization::ILocalizationSystem& localizationSystem,
                                    std::optional<::services::localization::LocalizedTextPreset> fontPreset,
                                    std::shared_ptr<ILocalizationKeyResolver> keyResolver = nullptr,
                                    bool overrideAlignment = false);

    // Injects the authored resolver through the container (when both exist), then shows the text.
    void Construct(engine::Container* container,
                   std::shared_ptr<::core::formatting::IFormatParametersProvider> formatParametersProvider);
    // The owner calls this when the text becomes enabled: a text hidden while the language changed
    // catches up.
    void OnEnabled();

    // Throws std::invalid_argument for a null resolver. Injects a resolver that differs from the
    // current one, then redraws in any case.
    void SetKey(std::shared_ptr<ILocalizationKeyResolver> keyResolver);
    // Non-empty values replace the stored ones first.
    void SetKey(std::shared_ptr<ILocalizationKeyResolver> keyResolver,
                const std::vector<foundation::FormatArgument>& formatters);
    // Throws std::logic_error without a resolver. Unforced, redraws only when language or key changed.
    void UpdateLocalization(bool force);
    void UpdateLocalization(const std::vector<foundation::FormatArgument>& formatters);
    void InjectResolver(ILocalizationKeyResolver& keyResolver);
    // The key the authored resolver stands for, without its dependencies: for previews.
    std::string GetKeyFromResolver() const;

    const std::shared_ptr<ILocalizationKeyResolver>& KeyResolver() const noexcept { return _keyResolver; }
    const std::string& CurrentKey() const noexcept { return _currentKey; }
    bool IsConstructed() const noexcept { return _constructed; }

private:
    std::optional<std::vector<foundation::FormatArgument>> FormatValues() const;

    std::shared_ptr<ILocalizationKeyResolver> _keyResolver;
    std::string _currentKey;
    engine::Container* _diContainer = nullptr;
    std::shared_ptr<::core::formatting::IFormatParametersProvider> _formatParametersProvider;
    ::services::localization::Language _currentLanguage = ::services::localization::Language::None;
    std::vector<foundation::FormatArgument> _formatters;
    bool _constructed = false;
};

}  // namespace ui::localization
