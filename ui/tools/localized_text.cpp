#include "ui/tools/localized_text.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/font_library.hpp"
#include "engine/ui/ui_text.hpp"

#include <stdexcept>

namespace ui::tools {

namespace loc = services::localization;

namespace {

// The shipped default preset of the fonts settings; the app's own families where the resources
// hold none (a view made outside the app).
loc::LocalizedTextPreset DefaultPreset() {
    try {
        return loc::FontsSettings::Load().DefaultTextPreset;
    } catch (const std::runtime_error&) {
    }
    loc::LocalizedTextPreset preset;
    preset.defaultPreset.fontAssetKey = std::string(LocalizedText::DefaultFamily);
    preset.localizedVariants.push_back({{loc::Language::Arabic}, {std::string(LocalizedText::ArabicFamily), ""}});
    return preset;
}

// Presets name font assets by path; the family is the path's last part.
std::string FamilyOf(const std::string& fontAsset) {
    auto slash = fontAsset.find_last_of('/');
    return slash == std::string::npos ? fontAsset : fontAsset.substr(slash + 1);
}

}  // namespace

void LocalizedText::Fields(engine::FieldTable<LocalizedText>& t) { t.Add("key", &LocalizedText::key); }

void LocalizedText::OnCreated() {
    Component::OnCreated();
    Text();  // fails early without a text to drive
}

void LocalizedText::Construct(std::shared_ptr<loc::ILocalizationSystem> localizationSystem) {
    if (!localizationSystem) throw std::invalid_argument("LocalizedText needs a localization system");
    _localizationSystem = std::move(localizationSystem);
    _bold = Text().Text().starts_with("<b>");
    _plain = Text().Text();
    loc::ILocalizedTextView& view = *this;
    _setter = std::make_unique<loc::TextManualLocalizationSetter>(view, *_localizationSystem,
                                                                  fontPreset ? *fontPreset : DefaultPreset());
    // A text shown by key follows the app's language: a view made before a change reads in the new one.
    if (_languageListener) _localizationSystem->LanguageChanged().Remove(_languageListener);
    _languageListener = _localizationSystem->LanguageChanged().Add(this, &LocalizedText::Refresh);
    if (!key.empty()) SetKey(key);
}

void LocalizedText::OnDestroyed() {
    if (_localizationSystem && _languageListener) _localizationSystem->LanguageChanged().Remove(_languageListener);
    _languageListener = 0;
    Component::OnDestroyed();
}

loc::TextManualLocalizationSetter& LocalizedText::Setter() {
    if (!_setter) throw std::logic_error("LocalizedText on " + Owner().Name() + " was not constructed");
    return *_setter;
}

engine::UiText& LocalizedText::Text() const { return Owner().RequireComponent<engine::UiText>(); }

void LocalizedText::SetKey(const std::string& textKey,
                           std::optional<std::vector<foundation::FormatArgument>> formatters) {
    _shownKey = textKey;
    _shownFormatters = formatters;
    Setter().SetKey(textKey, std::move(formatters));
}

void LocalizedText::Refresh() {
    if (_shownKey) Setter().SetKey(*_shownKey, _shownFormatters);
}

void LocalizedText::SetFontPreset(const loc::LocalizedTextPreset& preset) {
    fontPreset = preset;
    Setter().SetFontPreset(preset);
}

std::string LocalizedText::ObjectName() const { return Owner().Name(); }

void LocalizedText::SetText(const std::string& text) {
    _plain = text;
    ShowText();
}

void LocalizedText::SetBold(bool bold) {
    _bold = bold;
    ShowText();
}

void LocalizedText::ShowText() {
    std::string plain = _plain;
    if (plain.starts_with("<b>") && plain.ends_with("</b>")) plain = plain.substr(3, plain.size() - 7);
    Text().SetText(_bold ? "<b>" + plain + "</b>" : plain);
}

loc::TextViewAlignment LocalizedText::Alignment() const {
    const auto& settings = Text().Settings();
    int column = settings.horizontal == engine::HorizontalAlignment::Center ? 1
                 : settings.horizontal == engine::HorizontalAlignment::Right ||
                         settings.horizontal == engine::HorizontalAlignment::End
                     ? 2
                     : 0;
    int row = settings.vertical == engine::VerticalAlignment::Bottom   ? 0
              : settings.vertical == engine::VerticalAlignment::Middle ? 1
                                                                       : 2;
    return static_cast<loc::TextViewAlignment>(column * 3 + row);
}

void LocalizedText::SetAlignment(loc::TextViewAlignment alignment) {
    int value = static_cast<int>(alignment);
    if (value < 0 || value > 8) return;  // justified and baseline have no box position here
    auto settings = Text().Settings();
    constexpr engine::HorizontalAlignment Columns[] = {
        engine::HorizontalAlignment::Left, engine::HorizontalAlignment::Center, engine::HorizontalAlignment::Right};
    constexpr engine::VerticalAlignment Rows[] = {engine::VerticalAlignment::Bottom, engine::VerticalAlignment::Middle,
                                                  engine::VerticalAlignment::Top};
    settings.horizontal = Columns[value / 3];
    settings.vertical = Rows[value % 3];
    Text().SetSettings(settings);
}

void LocalizedText::SetRightToLeft(bool rightToLeft) {
    auto settings = Text().Settings();
    settings.direction = rightToLeft ? engine::TextDirection::RightToLeft : engine::TextDirection::Auto;
    Text().SetSettings(settings);
}

void LocalizedText::SetFont(const std::string& fontAsset, const std::string&) {
    auto settings = Text().Settings();
    std::string family = FamilyOf(fontAsset);
    // A line keeps the height it has in the font the label was made with, so that a box sized for
    // its lines holds them in every language (the Arabic family's lines are a third taller). A line
    // spacing its owner changed since counts as made with the current font.
    if (!_madeLines || settings.lineSpacing != _shownLineSpacing) _madeLines = {settings.font, settings.lineSpacing};
    settings.lineSpacing = _madeLines->spacing;
    if (const auto& fonts = Text().Fonts()) {
        auto lineHeight = [&](const std::string& name) {
            const engine::FontMetrics& m = fonts->Choose(name, {}, false).font->Metrics();
            return m.ascender + m.descender + m.lineGap;
        };
        try {
            float made = lineHeight(_madeLines->family);
            float now = lineHeight(family);
            if (made > 0 && now > 0) settings.lineSpacing *= made / now;
        } catch (const std::invalid_argument&) {
            // An unknown family, which the layout reports.
        }
    }
    _shownLineSpacing = settings.lineSpacing;
    settings.font = std::move(family);
    Text().SetSettings(settings);
}

}  // namespace ui::tools
