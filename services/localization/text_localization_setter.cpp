/*
 * Turns a text and its language into the state of a view: font, weight, position, reading
 * direction and the string itself. An automatic setter looks its key up again when the system's
 * language has changed, a manual one is handed a key or a ready text, and both end in UpdateView.
 * The language passed along is the one the text was found in, so an English fallback is laid out
 * as English. Font presets come from the caller or from JSON resources. Setters refer to the view
 * and the system without owning them, so both must outlive the setter.
 */
#include "services/localization/text_localization_setter.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "services/resources/resources.hpp"

#include <nlohmann/json.hpp>

namespace services::localization {
namespace {

// Ties one position of the view to its horizontal and vertical parts.
struct Row {
    TextViewAlignment view;
    HorizontalTextAlignment horizontal;
    VerticalTextAlignment vertical;
};
// Each pair of a horizontal and a vertical part stands here once, so the table can be searched in
// both directions. Justified and Baseline have no row because they do not split into such a pair.
// Both searches take the first match, so a second row for the same pair would not be found by its
// parts.
constexpr Row Rows[] = {
    {TextViewAlignment::BottomLeft, HorizontalTextAlignment::Left, VerticalTextAlignment::Bottom},
    {TextViewAlignment::MiddleLeft, HorizontalTextAlignment::Left, VerticalTextAlignment::Center},
    {TextViewAlignment::TopLeft, HorizontalTextAlignment::Left, VerticalTextAlignment::Top},
    {TextViewAlignment::BottomCenter, HorizontalTextAlignment::Center, VerticalTextAlignment::Bottom},
    {TextViewAlignment::MiddleCenter, HorizontalTextAlignment::Center, VerticalTextAlignment::Center},
    {TextViewAlignment::TopCenter, HorizontalTextAlignment::Center, VerticalTextAlignment::Top},
    {TextViewAlignment::BottomRight, HorizontalTextAlignment::Right, VerticalTextAlignment::Bottom},
    {TextViewAlignment::MiddleRight, HorizontalTextAlignment::Right, VerticalTextAlignment::Center},
    {TextViewAlignment::TopRight, HorizontalTextAlignment::Right, VerticalTextAlignment::Top},
};

}  // namespace

void LocalizationAlignmentUtils::GetTextAlignment(TextViewAlignment alignment, HorizontalTextAlignment& horizontal,
                                                  VerticalTextAlignment& vertical) {
    for (const auto& row : Rows)
        if (row.view == alignment) {
            horizontal = row.horizontal;
            vertical = row.vertical;
            return;
        }
    // Positions without a row, such as Justified, read as centred both ways, so the outputs are
    // set on every path.
    horizontal = HorizontalTextAlignment::Center;
    vertical = VerticalTextAlignment::Center;
}

std::optional<TextViewAlignment> LocalizationAlignmentUtils::GetTextViewAlignment(HorizontalTextAlignment horizontal,
                                                                                  VerticalTextAlignment vertical) {
    for (const auto& row : Rows)
        if (row.horizontal == horizontal && row.vertical == vertical) return row.view;
    // An empty result tells the caller to leave the view's position alone.
    return std::nullopt;
}

// Builds the resource name from the folder and the key: "Andika" gives "Fonts & Materials/Andika".
// A preset without a font is noticed here, when the name is needed, and not while the JSON is
// read.
std::string BaseTextPreset::FontAsset() const {
    if (fontAssetKey.empty()) throw std::invalid_argument("Font asset not found: the preset names no font");
    return std::string(Folder) + fontAssetKey;
}

// Without a material of its own the preset uses the font's name, and then throws as FontAsset does
// if there is no font either.
std::string BaseTextPreset::FontMaterial() const {
    return fontMaterialKey.empty() ? FontAsset() : std::string(Folder) + fontMaterialKey;
}

// The first variant that lists the language wins, so order matters if two list the same one. The
// result refers into this preset and is valid as long as the preset is neither changed nor
// destroyed.
const BaseTextPreset& LocalizedTextPreset::GetPresetForLanguage(Language language) const {
    for (const auto& variant : localizedVariants)
        if (std::find(variant.suitableLanguages.begin(), variant.suitableLanguages.end(), language) !=
            variant.suitableLanguages.end())
            return variant.textPreset;
    return defaultPreset;
}

std::string UnitTextPreset::Font() const {
    if (fontAssetKey.empty())
        throw std::invalid_argument("Font asset not found. You can`t use UnitTextPreset without Font asset");
    return std::string(BaseTextPreset::Folder) + fontAssetKey;
}

// Searches as the full preset does, first match first, and also returns a reference into its own
// data.
const UnitTextPreset& LocalizedBasicTextPreset::GetPresetForLanguage(Language language) const {
    for (const auto& [languages, preset] : localizedVariants)
        if (std::find(languages.begin(), languages.end(), language) != languages.end()) return preset;
    return defaultPreset;
}

namespace {

// The list must hold language names; a number in it makes the JSON library throw.
std::vector<Language> Languages(const nlohmann::json& list) {
    std::vector<Language> languages;
    for (const auto& name : list) languages.push_back(engine::ParseEnum<Language>(name.get<std::string>()));
    return languages;
}

}  // namespace

// "Default" must be present, or at() throws. Its font and material may be left out and are then
// empty, which fails later, when the font's name is asked for.
LocalizedTextPreset FontsSettings::TextPresetFromJson(const std::string& text) {
    auto json = nlohmann::json::parse(text);
    LocalizedTextPreset preset;
    preset.defaultPreset = {json.at("Default").value("Font", std::string()),
                            json.at("Default").value("Material", std::string())};
    // No "Variants" means an empty loop, and the default serves all languages. A variant that is
    // present must name its languages.
    for (const auto& variant : json.value("Variants", nlohmann::json::array()))
        preset.localizedVariants.push_back(
            {Languages(variant.at("Languages")),
             {variant.value("Font", std::string()), variant.value("Material", std::string())}});
    return preset;
}

LocalizedBasicTextPreset FontsSettings::BasicTextPresetFromJson(const std::string& text) {
    auto json = nlohmann::json::parse(text);
    LocalizedBasicTextPreset preset;
    preset.defaultPreset = {json.at("Default").value("Font", std::string())};
    for (const auto& variant : json.value("Variants", nlohmann::json::array()))
        preset.localizedVariants.emplace_back(Languages(variant.at("Languages")),
                                              UnitTextPreset{variant.value("Font", std::string())});
    return preset;
}

// The settings file is optional, and so is each of its two sections. A section that is missing is
// read from a file of its own, and that file must then exist.
FontsSettings FontsSettings::Load() {
    auto own = [](std::string_view path) {
        auto text = Resources::LoadText(std::string(path));
        if (!text) throw std::runtime_error("missing resource " + std::string(path));
        return *text;
    };
    FontsSettings settings;
    auto text = Resources::LoadText(std::string(FontsSettingsPath));
    // An empty object stands in for a missing file, so both lookups below take the branch with the
    // separate files.
    auto json = text ? nlohmann::json::parse(*text) : nlohmann::json::object();
    // The parsing functions take text, so the section is written back to a string first. Asking
    // contains() beforehand keeps the subscript from adding an empty entry.
    settings.DefaultTextPreset = json.contains("DefaultTextPreset")
                                     ? TextPresetFromJson(json["DefaultTextPreset"].dump())
                                     : TextPresetFromJson(own(DefaultTextPresetPath));
    settings.DefaultBasicTextPreset = json.contains("DefaultBasicTextPreset")
                                          ? BasicTextPresetFromJson(json["DefaultBasicTextPreset"].dump())
                                          : BasicTextPresetFromJson(own(DefaultBasicTextPresetPath));
    return settings;
}

// An empty preset is accepted and means the default from the resources, unlike SetFontPreset,
// which refuses it.
void TextLocalizationSetter::SetPreset(std::optional<LocalizedTextPreset> preset) {
    _fontPreset = std::move(preset);
    UpdateSetter();
}

// Compares the view's present position with the one English would have and pins the label if they
// differ, so that later language changes do not move it. It must run while the view still has its
// authored position: after a switch to Arabic, a moved label would look as if it had been placed
// on the right by hand.
void TextLocalizationSetter::UpdateSetter() {
    // The loaded default is kept in the setter, so later font updates find a preset.
    if (!_fontPreset) _fontPreset = FontsSettings::Load().DefaultTextPreset;
    HorizontalTextAlignment horizontal{};
    VerticalTextAlignment vertical{};
    LocalizationAlignmentUtils::GetTextAlignment(_view.Alignment(), horizontal, vertical);
    bool matchesEnglish = false;
    try {
        // With English set to Left, TopLeft matches, while MiddleRight and the centred positions
        // do not. If there is no English entry, the exception counts as no match and the label is
        // pinned.
        matchesEnglish = _localizationSystem.GetSettings(Language::English).Alignment == horizontal;
    } catch (const std::out_of_range&) {
        matchesEnglish = false;
    }
    // The flag is set here but not cleared, so a label pinned by the constructor stays pinned even
    // when it matches.
    if (!matchesEnglish) _overrideAlignment = true;
    UpdateFont(Language::English);
}

// Notes whether the view is bold before any language has changed it; SetStyles restores bold from
// this value. An empty preset is accepted at this point and makes the first font update throw.
TextLocalizationSetter::TextLocalizationSetter(ILocalizedTextView& view, ILocalizationSystem& localizationSystem,
                                               std::optional<LocalizedTextPreset> fontPreset, bool overrideAlignment)
    : _view(view),
      _localizationSystem(localizationSystem),
      _fontPreset(std::move(fontPreset)),
      _overrideAlignment(overrideAlignment),
      _fontStylesDefault(view.IsBold()) {}

// Checks before assigning, so a refused call leaves the current preset in place.
void TextLocalizationSetter::SetFontPreset(std::optional<LocalizedTextPreset> preset) {
    if (!preset)
        throw std::invalid_argument(
            "Localization setter TextLocalizationSetter can`t work without LocalizedTextPreset");
    _fontPreset = std::move(preset);
    // Before Initialize the system has no chosen language, so the font is picked for English.
    UpdateFont(_localizationSystem.IsInitialized() ? _localizationSystem.GetLanguage() : Language::English);
}

// The one path by which a text reaches the view. Listeners are told last, when weight, font,
// string, position and direction all fit the new language.
void TextLocalizationSetter::UpdateView(const std::string& text, Language language) {
    SetStyles(_fontStylesDefault, language);
    UpdateText(text, language);
    UpdateAlignment(language);
    if (_textChanged.Count() > 0) _textChanged.Raise();
}

void TextLocalizationSetter::UpdateText(const std::string& text, Language language) {
    // The font goes first, so the new string is not set while the view still has the previous
    // language's font, which may lack its letters.
    UpdateFont(language);
    _view.SetText(text);
}

void TextLocalizationSetter::UpdateFont(Language language) {
    if (!_fontPreset) {
        std::string message = "Localization setter can`t work without LocalizedTextPreset";
        // The log entry adds the view's name, which the exception's message does not have.
        foundation::DevLog::LogError(foundation::LogTag{foundation::LogTags::Localization(), "TextLocalizationSetter"},
                                     message + " (" + _view.ObjectName() + ")");
        throw std::invalid_argument(message);
    }
    const auto& preset = _fontPreset->GetPresetForLanguage(language);
    _view.SetFont(preset.FontAsset(), preset.FontMaterial());
}

// Arabic is shown without bold. For other languages bold comes back if the view had it when the
// setter was built; a label that started out regular is not made bold. The view is written to only
// when its state has to change.
void TextLocalizationSetter::SetStyles(bool defaultBold, Language language) {
    if (language == Language::Arabic) {
        if (_view.IsBold()) _view.SetBold(false);
    } else if (defaultBold && !_view.IsBold()) {
        _view.SetBold(true);
    }
}

// Moves the label to the language's side and sets its reading direction. It starts from the view's
// current position, so switching back to English returns a label that Arabic had moved.
void TextLocalizationSetter::UpdateAlignment(Language language) {
    const auto& settings = _localizationSystem.GetSettings(language);
    if (settings.Alignment != HorizontalTextAlignment::Center) {
        HorizontalTextAlignment horizontal{};
        VerticalTextAlignment vertical{};
        LocalizationAlignmentUtils::GetTextAlignment(_view.Alignment(), horizontal, vertical);
        bool aligned =
            _view.Alignment() != TextViewAlignment::Justified && _view.Alignment() != TextViewAlignment::Baseline;
        // The vertical part is kept and the horizontal one replaced: MiddleLeft under a language
        // set to Right becomes MiddleRight. Centred, justified, baseline and pinned labels stay
        // where they are.
        if (aligned && horizontal != HorizontalTextAlignment::Center && !_overrideAlignment)
            if (auto position = LocalizationAlignmentUtils::GetTextViewAlignment(settings.Alignment, vertical))
                _view.SetAlignment(*position);
    }
    // Stands outside the conditions above because a label that keeps its position still has to
    // read in the right direction.
    _view.SetRightToLeft(settings.DirectionRule == TextDirectionRule::RightToLeft);
}

// Fills in the values, so "{0} cats" with 3 gives "3 cats". Having no values is different from an
// empty list: without them the text is returned untouched, placeholders included.
std::string TextLocalizationSetter::Format(const std::string& text, Language language, const std::string& key,
                                           const std::optional<std::vector<foundation::FormatArgument>>& values) const {
    if (!values) return text;
    std::string formatted = foundation::StringExtensions::FormatOrOriginal(text, *values);
    // A text that comes back unchanged but still has a brace was not formatted. The language and
    // the key are logged and the label shows the raw text, so one bad translation does not stop
    // the caller. A text without braces may rightly come back unchanged and is not reported.
    if (formatted == text && text.find_first_of("{}") != std::string::npos) {
        auto failure = std::runtime_error(fmt::format("{} - {}", engine::EnumName(language), key));
        foundation::DevLog::LogException(std::make_exception_ptr(failure));
    }
    return formatted;
}

// Walks the pattern below by hand with one flag, which is true where a separator may not stand: at
// the start and right after another separator. For "a__b" the flag is false after "a", true after
// the first underscore, and the second underscore is refused.
bool TextLocalizationSetter::IsValidKeyName(const std::string& text) {
    // ^[a-z0-9%]+([_.-][a-z0-9%]+)*$
    auto word = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '%'; };
    bool expectWord = true;
    for (char c : text) {
        if (word(c)) {
            expectWord = false;
        } else if ((c == '_' || c == '.' || c == '-') && !expectWord) {
            expectWord = true;
        } else {
            return false;
        }
    }
    // A flag still set at the end means a trailing separator, as in "back_", and the name is
    // refused.
    return !text.empty() && !expectWord;
}

// Checks from the key alone to the whole list and stops at the first failure, so the message names
// one problem. Both outputs are set on every path.
bool TextLocalizationSetter::IsKeyValid(const std::string& key, const DescriptorList& shipped, std::string& message,
                                        Severity& severity) {
    std::string idMessage;
    if (!foundation::StringUtils::IsIdValid(key, idMessage)) {
        message = "Key " + idMessage;
        severity = Severity::Error;
        return false;
    }
    if (!IsValidKeyName(key)) {
        message = "Key must be written in snake_case";
        severity = Severity::Error;
        return false;
    }
    if (std::none_of(shipped.begin(), shipped.end(), [&](const auto& d) { return d.Key() == key; })) {
        // A warning and not an error, since the key itself is well formed and merely has no
        // shipped descriptor.
        message = "Descriptor for this key does not exist in default localization";
        severity = Severity::Warning;
        return false;
    }
    // Clears what an earlier call may have left, as callers can reuse the same string for several
    // keys.
    message.clear();
    severity = Severity::None;
    return true;
}

TextAutoLocalizationSetter::TextAutoLocalizationSetter(ILocalizedTextView& view,
                                                       ILocalizationSystem& localizationSystem,
                                                       std::optional<LocalizedTextPreset> fontPreset, std::string key,
                                                       bool overrideAlignment)
    : TextLocalizationSetter(view, localizationSystem, std::move(fontPreset), overrideAlignment), _key(std::move(key)) {
    // Fills the label during construction, so an empty key, a missing text or a missing preset
    // throws from the constructor. No values are required yet, and placeholders stay as they are.
    Apply(std::nullopt, false, false);
}

// Common path of the automatic updates: `force` skips the comparison of languages, and
// `valuesRequired` makes missing values an error.
void TextAutoLocalizationSetter::Apply(const std::optional<std::vector<foundation::FormatArgument>>& values, bool force,
                                       bool valuesRequired) {
    // Without force, the same language means no work at all, not even for new values: a label
    // showing "3 cats" still shows it after UpdateLocalization with 2. SetFormatters is the call
    // for new values.
    if (!force && _localizationSystem.GetLanguage() == _currentLanguage) return;
    _currentLanguage = _localizationSystem.GetLanguage();
    if (_key.empty()) throw std::invalid_argument("Localization key not set, object: " + _view.ObjectName());
    if (valuesRequired && !values)
        throw std::invalid_argument("Set formatters can not be null, for: " + _view.ObjectName());
    Language language = Language::None;
    // Receives the language the text came from, which can be English while _currentLanguage is
    // Arabic. Layout follows the first, the comparison above uses the second.
    std::string text = _localizationSystem.GetText(_key, language);
    UpdateView(Format(text, language, _key, values), language);
}

void TextAutoLocalizationSetter::UpdateLocalization() { Apply(std::nullopt, false, false); }

void TextAutoLocalizationSetter::UpdateLocalization(const std::vector<foundation::FormatArgument>& values) {
    Apply(values, false, true);
}

// Forces the update, because the values can change while the language stays the same.
void TextAutoLocalizationSetter::SetFormatters(const std::vector<foundation::FormatArgument>& values) {
    Apply(values, true, true);
}

// Passing no values leaves placeholders in the text as they are.
void TextManualLocalizationSetter::SetKey(const std::string& key) { SetKey(key, std::nullopt); }

// Looks the key up on every call without comparing languages, so calling it again after a language
// change refreshes the label.
void TextManualLocalizationSetter::SetKey(const std::string& key,
                                          std::optional<std::vector<foundation::FormatArgument>> values) {
    _givenKey = key;
    _givenFormatters = std::move(values);
    Language language = Language::None;
    std::string text = _localizationSystem.GetText(key, language);
    UpdateView(Format(text, language, key, _givenFormatters), language);
}

// The text is shown as given, without lookup or formatting, and the caller says which language to
// lay it out for. The remembered key and values are dropped because they no longer describe what
// the label shows.
void TextManualLocalizationSetter::SetText(const std::string& text, Language language) {
    _givenKey.clear();
    _givenFormatters.reset();
    UpdateView(text, language);
}

}  // namespace services::localization
