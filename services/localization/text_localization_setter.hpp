#pragma once
// Localized labels: a text view shows the text of a key in the current language, with that
// language's font preset, no bold in Arabic, the language's side of alignment and its reading
// direction. The view is whatever text widget the UI has; it implements ILocalizedTextView.

#include "engine/core/event.hpp"
#include "foundation/common/string_extensions.hpp"
#include "services/localization/localization_system.hpp"

#include <optional>
#include <string>
#include <vector>

namespace services::localization {

PELLO_ENUM(TextViewAlignment, int32_t, BottomLeft = 0, MiddleLeft, TopLeft, BottomCenter, MiddleCenter, TopCenter,
           BottomRight, MiddleRight, TopRight, Justified, Baseline)

class LocalizationAlignmentUtils final {
public:
    // (Center, Center) for a position outside the nine (justified, baseline...).
    static void GetTextAlignment(TextViewAlignment alignment, HorizontalTextAlignment& horizontal,
                                 VerticalTextAlignment& vertical);
    static std::optional<TextViewAlignment> GetTextViewAlignment(HorizontalTextAlignment horizontal,
                                                                 VerticalTextAlignment vertical);
    // The basic text component has the same nine positions.
    static std::optional<TextViewAlignment> GetBasicTextViewAlignment(HorizontalTextAlignment horizontal,
                                                                      VerticalTextAlignment vertical) {
        return GetTextViewAlignment(horizontal, vertical);
    }
};

class ILocalizedTextView {
public:
    virtual ~ILocalizedTextView() = default;
    virtual std::string ObjectName() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual bool IsBold() const = 0;
    virtual void SetBold(bool bold) = 0;
    virtual TextViewAlignment Alignment() const = 0;
    virtual void SetAlignment(TextViewAlignment alignment) = 0;
    virtual void SetRightToLeft(bool rightToLeft) = 0;
    // Resource paths under "Fonts & Materials/".
    virtual void SetFont(const std::string& fontAsset, const std::string& fontMaterial) = 0;
};

struct BaseTextPreset {
    static constexpr std::string_view Folder = "Fonts & Materials/";
    std::string fontAssetKey;
    std::string fontMaterialKey;  // empty: the font's own material
    // Throws std::invalid_argument when no font is named.
    std::string FontAsset() const;
    std::string FontMaterial() const;
};

struct LocalizedPresetVariant {
    std::vector<Language> suitableLanguages;
    BaseTextPreset textPreset;
};

struct LocalizedTextPreset {
    BaseTextPreset defaultPreset;
    std::vector<LocalizedPresetVariant> localizedVariants;
    const BaseTextPreset& GetPresetForLanguage(Language language) const;
};

// A font for the basic text component.
struct UnitTextPreset {
    std::string fontAssetKey;
    // Throws std::invalid_argument "Font asset not found. You can`t use UnitTextPreset without Font asset".
    std::string Font() const;
};

struct LocalizedBasicTextPreset {
    UnitTextPreset defaultPreset;
    std::vector<std::pair<std::vector<Language>, UnitTextPreset>> localizedVariants;
    const UnitTextPreset& GetPresetForLanguage(Language language) const;
};

// The default presets, from the resources; a missing one comes from its own resource path.
struct FontsSettings {
    static constexpr std::string_view FontsSettingsPath = "Localization/Fonts/FontsSettings";
    static constexpr std::string_view DefaultTextPresetPath = "Localization/Fonts/Default_LTextPreset";
    static constexpr std::string_view DefaultBasicTextPresetPath = "Localization/Fonts/Default_LBasicTextPreset";
    LocalizedTextPreset DefaultTextPreset;
    LocalizedBasicTextPreset DefaultBasicTextPreset;
    // Throws std::runtime_error when neither the settings nor the preset's own resource has it.
    static FontsSettings Load();
    static LocalizedTextPreset TextPresetFromJson(const std::string& json);
    static LocalizedBasicTextPreset BasicTextPresetFromJson(const std::string& json);
};

class TextLocalizationSetter {
public:
    TextLocalizationSetter(ILocalizedTextView& view, ILocalizationSystem& localizationSystem,
                           std::optional<LocalizedTextPreset> fontPreset, bool overrideAlignment = false);
    virtual ~TextLocalizationSetter() = default;

    ILocalizationSystem& LocalizationSystem() const { return _localizationSystem; }
    ILocalizedTextView& View() const { return _view; }
    const std::optional<LocalizedTextPreset>& FontPreset() const noexcept { return _fontPreset; }
    void SetFontPreset(std::optional<LocalizedTextPreset> preset);
    engine::Event<>& TextChanged() { return _textChanged; }

    void UpdateView(const std::string& text, Language language);
    virtual void UpdateText(const std::string& text, Language language);
    void UpdateFont(Language language);
    void SetStyles(bool defaultBold, Language language);
    void UpdateAlignment(Language language);
    // The authoring check: without a preset the default one; a label aligned otherwise than the
    // English settings say keeps its own alignment in every language. Applies the English font.
    void SetPreset(std::optional<LocalizedTextPreset> preset);
    void UpdateSetter();
    bool OverridesAlignment() const noexcept { return _overrideAlignment; }

    // The authoring tools' check of a key.
    enum class Severity { None, Warning, Error };
    static bool IsKeyValid(const std::string& key, const DescriptorList& shipped, std::string& message,
                           Severity& severity);
    static bool IsValidKeyName(const std::string& text);

protected:
    std::string Format(const std::string& text, Language language, const std::string& key,
                       const std::optional<std::vector<foundation::FormatArgument>>& values) const;
    ILocalizedTextView& _view;
    ILocalizationSystem& _localizationSystem;
    std::optional<LocalizedTextPreset> _fontPreset;
    bool _overrideAlignment;
    bool _fontStylesDefault;
    engine::Event<> _textChanged;
};

class TextAutoLocalizationSetter final : public TextLocalizationSetter {
public:
    // Applies the key at once, as the component does when it is created.
    TextAutoLocalizationSetter(ILocalizedTextView& view, ILocalizationSystem& localizationSystem,
                               std::optional<LocalizedTextPreset> fontPreset, std::string key,
                               bool overrideAlignment = false);
    // Applies the key unless the current language was applied last.
    void UpdateLocalization();
    void UpdateLocalization(const std::vector<foundation::FormatArgument>& values);
    // Applies at once, formatted.
    void SetFormatters(const std::vector<foundation::FormatArgument>& values);
    const std::string& Key() const noexcept { return _key; }

private:
    void Apply(const std::optional<std::vector<foundation::FormatArgument>>& values, bool force, bool valuesRequired);
    std::string _key;
    Language _currentLanguage = Language::None;
};

class TextManualLocalizationSetter final : public TextLocalizationSetter {
public:
    using TextLocalizationSetter::TextLocalizationSetter;
    void SetKey(const std::string& key);
    void SetKey(const std::string& key, std::optional<std::vector<foundation::FormatArgument>> values);
    void SetText(const std::string& text, Language language);
    // The key given last, empty before any.
    const std::string& GivenKey() const noexcept { return _givenKey; }

private:
    std::string _givenKey;
    std::optional<std::vector<foundation::FormatArgument>> _givenFormatters;
};

}  // namespace services::localization
