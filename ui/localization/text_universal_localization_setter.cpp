/*
 * Shows the text of whatever key the current resolver yields, and remembers the last drawn key and
 * language to avoid needless redraws. Construct injects the resolver and draws first; OnEnabled
 * then redraws only on a change, while SetKey and new format values force a redraw. Values given
 * by code are stored and take precedence over the app-wide provider. The container is kept as a
 * raw pointer for injecting later resolvers, so it must outlive this object.
 */
#include "ui/localization/text_universal_localization_setter.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <stdexcept>
#include <typeinfo>

namespace ui::localization {

TextUniversalLocalizationSetter::TextUniversalLocalizationSetter(
    services::localization::ILocalizedTextView& view, services::localization::ILocalizationSystem& localizationSystem,
    std::optional<services::localization::LocalizedTextPreset> fontPreset,
    std::shared_ptr<ILocalizationKeyResolver> keyResolver, bool overrideAlignment)
    : TextLocalizationSetter(view, localizationSystem, std::move(fontPreset), overrideAlignment),
      _keyResolver(std::move(keyResolver)) {}

void TextUniversalLocalizationSetter::Construct(
    engine::Container* container,
    std::shared_ptr<::core::formatting::IFormatParametersProvider> formatParametersProvider) {
    _diContainer = container;
    _formatParametersProvider = std::move(formatParametersProvider);
    // Forgets the last drawn language, so the unforced update below draws even if the key is the
    // same as before.
    _currentLanguage = services::localization::Language::None;
    // Injection comes before the update, which asks the resolver for its key at once.
    if (_diContainer && _keyResolver) InjectResolver(*_keyResolver);
    UpdateLocalization(false);
    // Set last: if the update throws, for instance because there is no resolver, OnEnabled stays
    // inactive.
    _constructed = true;
}

void TextUniversalLocalizationSetter::OnEnabled() {
    if (_constructed) UpdateLocalization(false);
}

void TextUniversalLocalizationSetter::SetKey(std::shared_ptr<ILocalizationKeyResolver> keyResolver) {
    if (!keyResolver)
        throw std::invalid_argument("Key resolver cannot be null for: " + _view.ObjectName() +
                                    " (Parameter 'keyResolver')");
    if (keyResolver != _keyResolver) {
        _keyResolver = std::move(keyResolver);
        // Before Construct there is no container; the resolver is then injected by Construct.
        if (_diContainer) InjectResolver(*_keyResolver);
    }
    // Forced even for the same resolver, because the format values may have changed while key and
    // language did not.
    UpdateLocalization(true);
}

void TextUniversalLocalizationSetter::SetKey(std::shared_ptr<ILocalizationKeyResolver> keyResolver,
                                             const std::vector<foundation::FormatArgument>& formatters) {
    // Stored before the redraw that reads them. An empty list keeps the earlier values rather than
    // clearing them.
    if (!formatters.empty()) _formatters = formatters;
    SetKey(std::move(keyResolver));
}

void TextUniversalLocalizationSetter::UpdateLocalization(const std::vector<foundation::FormatArgument>& formatters) {
    if (!formatters.empty()) _formatters = formatters;
    UpdateLocalization(true);
}

void TextUniversalLocalizationSetter::UpdateLocalization(bool force) {
    if (!_keyResolver) throw std::logic_error("Key resolver not set, for: " + _view.ObjectName());
    std::string key = _keyResolver->ResolveKey();
    services::localization::Language current = _localizationSystem.GetLanguage();
    // With no key the shown text stays and only the alignment follows the language. The remembered
    // key and language are not touched, so they still describe the last drawn text.
    if (key.empty()) {
        UpdateAlignment(current);
        return;
    }
    // Changed format values go unnoticed here; callers that change them pass force.
    if (!force && current == _currentLanguage && key == _currentKey) return;
    _currentLanguage = current;
    _currentKey = key;
    auto found = services::localization::Language::None;
    std::string text = _localizationSystem.GetText(key, found);
    // Formatting and view get the language the text was found in, which need not be the current
    // one.
    UpdateView(Format(text, found, key, FormatValues()), found);
}

std::optional<std::vector<foundation::FormatArgument>> TextUniversalLocalizationSetter::FormatValues() const {
    if (!_formatters.empty()) return _formatters;
    // No value at all, as opposed to an empty list, tells Format that there is no source of
    // values.
    if (!_formatParametersProvider) return std::nullopt;
    std::vector<foundation::FormatArgument> values;
    for (auto& parameter : _formatParametersProvider->GetParameters())
        values.emplace_back(parameter.value_or(std::string()));
    return values;
}

void TextUniversalLocalizationSetter::InjectResolver(ILocalizationKeyResolver& keyResolver) {
    if (_diContainer) keyResolver.InjectWith(*_diContainer);
}

std::string TextUniversalLocalizationSetter::GetKeyFromResolver() const {
    if (!_keyResolver) return {};
    const ILocalizationKeyResolver& resolver = *_keyResolver;
    // Asks for the preview key instead of ResolveKey, so it works on a resolver that was never
    // injected. A resolver without a preview is logged and yields an empty key.
    if (auto key = resolver.PreviewKey()) return *key;
    foundation::DevLog::LogError(
        foundation::LogTag{foundation::LogTags::Localization(), "TextUniversalLocalizationSetter"},
        std::string("Resolver of type ") + typeid(resolver).name() + " not implemented");
    return {};
}

}  // namespace ui::localization
