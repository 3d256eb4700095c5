#pragma once
// Text laid out in its rectangle: the rectangle is the label's box, so wrapping and alignment
// follow the anchors. Reports its preferred size to layout; a text or setting that did not change
// marks nothing dirty and lays out nothing again.

#include "engine/data/asset_ref.hpp"
#include "engine/text/localized_text.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_element.hpp"

namespace engine {

template <class T>
class FieldTable;

class UiText final : public Graphic, public LayoutSource {
public:
    // Authored: `fonts` (a font library the loader knows by name), `text` or `textKey` (a written
    // text of the content) and `settings`.
    static void Fields(FieldTable<UiText>& t);

    UiText() = default;
    explicit UiText(Ref<FontLibrary> library) { SetFontLibrary(std::move(library)); }

    void SetFontLibrary(Ref<FontLibrary> library);
    // The library given or authored; empty before either.
    const Ref<FontLibrary>& Fonts() const noexcept { return _library; }
    // Lays the text out in its rectangle's current size now, as drawing would (tools that read the
    // layout before the frame is drawn).
    void FitToRect() { SyncBox(); }
    bool HasFontLibrary() const noexcept { return static_cast<bool>(_library); }
    const std::string& Text() const;
    void SetText(std::string_view text);
    const TextSettings& Settings() const;
    // The box comes from the rectangle; the one given is ignored.
    void SetSettings(const TextSettings& settings);
    // Throws when no font library was given.
    TextLabel& Label() const;

    float PreferredSize(int axis) const override;

    void Draw(DrawContext& context) override;
    void CopyUnlistedState(const Component& original) override;

protected:
    // Throws when text is authored and no font library was given.
    void OnCreated() override;

private:
    AssetRef<FontLibrary> _authoredFonts;
    std::optional<std::string> _authoredText;
    AssetRef<LocalizedText> _authoredTextKey;
    std::optional<TextSettings> _authoredSettings;
    void SyncBox();
    Ref<FontLibrary> _library;
    Ref<TextLabel> _label;
};

}  // namespace engine
