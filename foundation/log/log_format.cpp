/*
 * Wraps log texts in colour and style tags, and strips those tags again. The TryGet methods edit a
 * text in place and report whether they did; the FormatExtension functions call them and return
 * the text either way. LogFormatter picks the attributes that count and hands them to the same
 * methods, so a text passes an optional custom formatter, then a status or else a colour and a
 * style. StripLogMarkup goes the other way, for sinks that show no markup.
 */
#include "foundation/log/log_format.hpp"

namespace foundation {

const std::map<LogColor, std::string_view>& ColorTextFormatter::Colors() {
    // The views point at string literals, so they stay valid for the whole run. None has no entry,
    // which is how TryGetColorful comes to refuse it.
    static const std::map<LogColor, std::string_view> colors{
        {LogColor::Red, "#FF0000"},           {LogColor::Scarlet, "#FF2400"},   {LogColor::Maroon, "#800000"},
        {LogColor::Brown, "#A52A2A"},         {LogColor::Darkred, "#8B0000"},   {LogColor::Green, "#008000"},
        {LogColor::Lime, "#00FF00"},          {LogColor::Darkgreen, "#006400"}, {LogColor::GreenOnion, "#6AA121"},
        {LogColor::LimeGreen, "#41A317"},     {LogColor::Olive, "#808000"},     {LogColor::Avocado, "#B2C248"},
        {LogColor::Highsi, "#B2A628"},        {LogColor::Yellow, "#FFFF00"},    {LogColor::Gold, "#FFD700"},
        {LogColor::Darkorange, "#FF8C00"},    {LogColor::Orange, "#FFA500"},    {LogColor::IndianRed, "#CD5C5C"},
        {LogColor::LightCoral, "#F08080"},    {LogColor::Salmon, "#FA8072"},    {LogColor::LightSalmon, "#FFA07A"},
        {LogColor::NavajoWhite, "#FFDEAD"},   {LogColor::Tomato, "#FF6347"},    {LogColor::Sienna, "#A0522D"},
        {LogColor::Blue, "#0000FF"},          {LogColor::Cyan, "#00FFFF"},      {LogColor::Turquoise, "#1794A3"},
        {LogColor::LightSeaGreen, "#20B2AA"}, {LogColor::Darkblue, "#0000A0"},  {LogColor::Lightblue, "#ADD8E6"},
        {LogColor::Magenta, "#FF00FF"},       {LogColor::Purple, "#800080"},    {LogColor::CottonCandy, "#FCDFFF"},
        {LogColor::Lavandula, "#B1A0FF"},     {LogColor::Black, "#000000"},     {LogColor::Night, "#0C090A"},
        {LogColor::Midnight, "#2B1B17"},      {LogColor::White, "#FFFFFF"},     {LogColor::Gray, "#808080"},
        {LogColor::Silver, "#C0C0C0"},        {LogColor::Gunmetal, "#2C3539"},  {LogColor::SmokeyGray, "#726E6D"},
    };
    return colors;
}

bool ColorTextFormatter::TryGetColorful(std::string& text, LogColor color) {
    if (text.empty()) return false;
    auto found = Colors().find(color);
    if (found == Colors().end()) return false;
    // ColorizeText builds a complete new string before the assignment, so handing it a view of the
    // same text is fine.
    text = ColorizeText(text, found->second);
    return true;
}

bool ColorTextFormatter::TryGetColorful(std::string& text, std::string_view hexColor) {
    if (text.empty() || hexColor.empty() || !hexColor.starts_with(HexSplitter)) return false;
    text = ColorizeText(text, hexColor);
    return true;
}

std::string ColorTextFormatter::ConvertToHtml(std::string_view hexColor) {
    return "<color=" + std::string(hexColor) + ">";
}

std::string ColorTextFormatter::ColorizeText(std::string_view text, std::string_view hexColor) {
    return ConvertToHtml(hexColor) + std::string(text) + std::string(Suffix);
}

bool StyleTextFormatter::TryGetStyled(std::string& text, LogStyle style) {
    if (text.empty()) return false;
    std::string_view letter;
    if (style == LogStyle::Bold)
        letter = "b";
    else if (style == LogStyle::Italic)
        letter = "i";
    else
        return false;
    text = ConvertToHtml(text, letter);
    return true;
}

std::string StyleTextFormatter::ConvertToHtml(std::string_view text, std::string_view letter) {
    return "<" + std::string(letter) + ">" + std::string(text) + "</" + std::string(letter) + ">";
}

bool StatusTextFormatter::TryGetFormatted(std::string& text) const {
    if (text.empty()) return false;
    // The hex code counts only when the named colour is None. A formatter made from a style alone
    // has None and an empty code, so the colour step refuses and only the style is applied.
    bool colored = _logColor == LogColor::None ? ColorTextFormatter::TryGetColorful(text, _logColorHex)
                                               : ColorTextFormatter::TryGetColorful(text, _logColor);
    // Styling runs second, so its tag encloses the colour tag.
    bool styled = _logStyle != LogStyle::None && StyleTextFormatter::TryGetStyled(text, _logStyle);
    return colored || styled;
}

const std::vector<std::pair<std::string, std::shared_ptr<ICustomTextFormatter>>>& StatusTextFormatters::Formatters() {
    static const std::vector<std::pair<std::string, std::shared_ptr<ICustomTextFormatter>>> formatters{
        {"Success", std::make_shared<StatusTextFormatter>(LogColor::Green, LogStyle::None)},
        {"Fail", std::make_shared<StatusTextFormatter>(LogColor::Red, LogStyle::None)},
        {"Request", std::make_shared<StatusTextFormatter>(LogColor::LightSeaGreen, LogStyle::None)},
        {"Response", std::make_shared<StatusTextFormatter>(LogColor::Gold, LogStyle::None)},
    };
    return formatters;
}

bool StatusTextFormatters::TryGetFormatted(std::string& text, std::string_view key) {
    for (const auto& [name, formatter] : Formatters())
        if (name == key) return formatter->TryGetFormatted(text);
    return false;
}

std::string FormatExtension::Color(std::string text, LogColor color) {
    // The result is dropped because a refusal leaves the text as it came.
    ColorTextFormatter::TryGetColorful(text, color);
    return text;
}

std::string FormatExtension::Color(std::string text, std::string_view hexColor) {
    ColorTextFormatter::TryGetColorful(text, hexColor);
    return text;
}

std::string FormatExtension::Style(std::string text, LogStyle style) {
    StyleTextFormatter::TryGetStyled(text, style);
    return text;
}

std::string FormatExtension::Status(std::string text, LogStatus status) {
    StatusTextFormatters::TryGetFormatted(text, status);
    return text;
}

std::string FormatExtension::CustomFormat(std::string text, const ICustomTextFormatter* formatter) {
    if (formatter) formatter->TryGetFormatted(text);
    return text;
}

std::string LogFormatter::Format(std::string text) const {
    // All five members go in, unset ones too: the static overload passes over a null formatter,
    // None values and an empty code.
    return Format(std::move(text), {_customTextFormatter, _logStatus, _logColor, _logStyle, _hexColor});
}

std::string LogFormatter::Format(std::string text, const std::vector<Attribute>& attributes) {
    if (text.empty() || attributes.empty()) return text;
    // Borrowed from a shared_ptr inside the attributes, which outlive this call.
    const ICustomTextFormatter* custom = nullptr;
    std::optional<LogStatus> status;
    std::optional<LogColor> color;
    std::optional<LogStyle> style;
    std::optional<std::string> hexColor;
    bool customSeen = false;
    for (const auto& attribute : attributes) {
        if (const auto* f = std::get_if<std::shared_ptr<ICustomTextFormatter>>(&attribute)) {
            // An empty formatter is no formatter: the first one that is set counts.
            if (!customSeen && *f) custom = f->get(), customSeen = true;
        } else if (const auto* s = std::get_if<LogStatus>(&attribute)) {
            // The first status is kept even when it is None, so None followed by Fail applies no
            // status at all. The colour, style and code below follow the same rule.
            if (!status) status = *s;
        } else if (const auto* c = std::get_if<LogColor>(&attribute)) {
            if (!color) color = *c;
        } else if (const auto* y = std::get_if<LogStyle>(&attribute)) {
            if (!style) style = *y;
        } else if (const auto* h = std::get_if<std::string>(&attribute)) {
            if (!hexColor) hexColor = *h;
        }
    }
    if (custom) custom->TryGetFormatted(text);
    // A status ends the formatting here, so Fail together with Blue gives only the red of Fail.
    if (status && *status != LogStatus::None) {
        StatusTextFormatters::TryGetFormatted(text, *status);
        return text;
    }
    // A named colour wins over a code; the code is tried only when the colour is absent or None.
    if (color && *color != LogColor::None)
        ColorTextFormatter::TryGetColorful(text, *color);
    else if (hexColor && !hexColor->empty())
        ColorTextFormatter::TryGetColorful(text, *hexColor);
    if (style && *style != LogStyle::None) StyleTextFormatter::TryGetStyled(text, *style);
    return text;
}

namespace {

// The length of the decoration tag at the start of `text`, or 0 when none starts there.
size_t MarkupTagLength(std::string_view text) {
    for (std::string_view tag : {std::string_view("<b>"), std::string_view("</b>"), std::string_view("<i>"),
                                 std::string_view("</i>"), ColorTextFormatter::Suffix}) {
        if (text.starts_with(tag)) return tag.size();
    }
    constexpr std::string_view Opening = "<color=#";
    if (!text.starts_with(Opening)) return 0;
    // The search starts at 8, the length of the opening. A bracket found right there means an
    // empty code, and none found means an unclosed tag; both count as ordinary text.
    size_t end = text.find('>', Opening.size());
    if (end == std::string_view::npos || end == Opening.size()) return 0;
    auto code = text.substr(Opening.size(), end - Opening.size());
    bool hex = code.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
    // With the code FF0000 the digits fill positions 8 to 13 and the bracket sits at 14, so the
    // tag length is 15. The number of digits is not checked, so an eight-digit code counts as
    // well.
    return hex ? end + 1 : 0;
}

}  // namespace

std::string StripLogMarkup(std::string_view text) {
    std::string plain;
    // Removing tags can only shorten the text, so one reservation is enough.
    plain.reserve(text.size());
    // Both branches advance the position, by the tag length or by one character, so the loop ends.
    // Tags are dropped one by one without pairing, so a lone closing tag disappears too.
    for (size_t at = 0; at < text.size();) {
        size_t tag = text[at] == '<' ? MarkupTagLength(text.substr(at)) : 0;
        if (tag > 0) {
            at += tag;
        } else {
            plain += text[at++];
        }
    }
    return plain;
}

}  // namespace foundation
