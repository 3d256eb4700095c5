/*
 * Registers each field of the text settings in a field table under its own name, with the three
 * colors marked by AsColor.
 */
#include "engine/text/text_settings.hpp"

#include "engine/data/field_table.hpp"

namespace engine {

// A member added to the struct needs its own line here: the defaulted equality picks up new
// members by itself, this list does not.
void TextSettings::Fields(FieldTable<TextSettings>& t) {
    t.Add("font", &TextSettings::font);
    t.Add("language", &TextSettings::language);
    t.Add("size", &TextSettings::size);
    t.Add("color", &TextSettings::color).AsColor();
    t.Add("box", &TextSettings::box);
    t.Add("wrap", &TextSettings::wrap);
    t.Add("horizontal", &TextSettings::horizontal);
    t.Add("vertical", &TextSettings::vertical);
    t.Add("direction", &TextSettings::direction);
    t.Add("lineSpacing", &TextSettings::lineSpacing);
    t.Add("richText", &TextSettings::richText);
    t.Add("autoSize", &TextSettings::autoSize);
    t.Add("minSize", &TextSettings::minSize);
    t.Add("maxSize", &TextSettings::maxSize);
    t.Add("outlineWidth", &TextSettings::outlineWidth);
    t.Add("outlineColor", &TextSettings::outlineColor).AsColor();
    t.Add("shadowOffset", &TextSettings::shadowOffset);
    t.Add("shadowColor", &TextSettings::shadowColor).AsColor();
    t.Add("shadowSoftness", &TextSettings::shadowSoftness);
}

}  // namespace engine
