#pragma once
// What the text components (TextRenderer in the world, UiText in UI) hold alike: a label laid out
// in a font library, given in code or authored by name, and the text and settings authored for it.
// A component derives from it beside its Component base and lists its fields with
// `t.Inherit<LabelHolder>()`.

#include "engine/data/asset_ref.hpp"
#include "engine/text/localized_text.hpp"
#include "engine/text/text_label.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

template <class T>
class FieldTable;

class LabelHolder {
public:
    // Authored: `fonts` (a font library the loader knows by name), `text` or `textKey` (a written
    // text of the content) and `settings`.
    static void Fields(FieldTable<LabelHolder>& t);

    virtual ~LabelHolder() = default;

    // A new label in `library`, with the text and settings of the one before.
    void SetFontLibrary(Ref<FontLibrary> library);
    // The library given or authored; empty before either.
    const Ref<FontLibrary>& Fonts() const noexcept { return _library; }
    bool HasFontLibrary() const noexcept { return static_cast<bool>(_library); }
    // Throws when no font library was given.
    TextLabel& Label() const;

protected:
    LabelHolder() = default;

    // For OnCreated: takes the authored fonts (named fonts win over given ones), then hands the
    // authored settings and text to ApplySettings and ApplyText. Throws when text is authored and
    // no font library was given.
    void ApplyAuthored();
    // For CopyUnlistedState: takes `original`'s library, settings and text. What was authored is
    // then forgotten: the label holds it as the original applied it, and what code changed since.
    void CopyLabelOf(const LabelHolder& original);

    virtual void ApplySettings(const TextSettings& settings) { Label().SetSettings(settings); }
    virtual void ApplyText(std::string_view text) { Label().SetText(text); }

private:
    // The scene object's path, for messages.
    std::string OwnerPath() const;

    AssetRef<FontLibrary> _authoredFonts;
    std::optional<std::string> _authoredText;
    AssetRef<LocalizedText> _authoredTextKey;
    std::optional<TextSettings> _authoredSettings;
    Ref<FontLibrary> _library;
    Ref<TextLabel> _label;
};

}  // namespace engine
