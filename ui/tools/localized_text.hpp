#pragma once
// A UI text shown through the localization module: the key's text in the current language, with
// that language's font, side of alignment and reading direction, its lines as tall as in the font
// it was made with. Strings stay in reading order; the text layer shapes and orders right-to-left
// runs. The UiText is the one on the same object.

#include "engine/scene/component.hpp"
#include "services/localization/text_localization_setter.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class UiText;
template <class T>
class FieldTable;
}  // namespace engine

namespace ui::tools {

class LocalizedText final : public engine::Component, private services::localization::ILocalizedTextView {
public:
    static void Fields(engine::FieldTable<LocalizedText>& t);

    // The app's default font family, used when no preset is authored.
    static constexpr std::string_view DefaultFamily = "Andika";
    static constexpr std::string_view ArabicFamily = "Noto Sans Arabic";

    std::optional<services::localization::LocalizedTextPreset> fontPreset;
    std::string key;  // authored key; empty keeps the authored text until SetKey

    void Construct(std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem);

    // Shows the key's text now, formatted with the values when given.
    void SetKey(const std::string& textKey,
                std::optional<std::vector<foundation::FormatArgument>> formatters = std::nullopt);
    // Shows the authored key again in the current language.
    void Refresh();
    void SetFontPreset(const services::localization::LocalizedTextPreset& preset);

    // Throws std::logic_error before Construct.
    services::localization::TextManualLocalizationSetter& Setter();
    bool IsConstructed() const noexcept { return _setter != nullptr; }
    // What it was constructed with, for constructing copies of it; null before Construct.
    const std::shared_ptr<services::localization::ILocalizationSystem>& LocalizationSystem() const noexcept {
        return _localizationSystem;
    }
    engine::UiText& Text() const;
    // The text as a localized view, for a setter of another kind to drive.
    services::localization::ILocalizedTextView& View() { return *this; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::string ObjectName() const override;
    void SetText(const std::string& text) override;
    bool IsBold() const override { return _bold; }
    void SetBold(bool bold) override;
    services::localization::TextViewAlignment Alignment() const override;
    void SetAlignment(services::localization::TextViewAlignment alignment) override;
    void SetRightToLeft(bool rightToLeft) override;
    void SetFont(const std::string& fontAsset, const std::string& fontMaterial) override;
    void ShowText();

    std::shared_ptr<services::localization::ILocalizationSystem> _localizationSystem;
    std::unique_ptr<services::localization::TextManualLocalizationSetter> _setter;
    std::string _plain;  // the text without the bold tag
    bool _bold = false;
    std::optional<std::string> _shownKey;
    std::optional<std::vector<foundation::FormatArgument>> _shownFormatters;
    engine::ListenerId _languageListener = 0;
    struct Lines {
        std::string family;
        float spacing = 1;
    };
    std::optional<Lines> _madeLines;  // the font and line spacing the label was made with
    float _shownLineSpacing = 1;
};

}  // namespace ui::tools
