#pragma once
// Text laid out in its rectangle: the rectangle is the label's box, so wrapping and alignment
// follow the anchors. Reports its preferred size to layout; a text or setting that did not change
// marks nothing dirty and lays out nothing again.

#include "engine/scene_render/label_holder.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_element.hpp"

namespace engine {

template <class T>
class FieldTable;

class UiText final : public Graphic, public LayoutSource, public LabelHolder {
public:
    // Authored: the label's fields (LabelHolder).
    static void Fields(FieldTable<UiText>& t);

    UiText() = default;
    explicit UiText(Ref<FontLibrary> library) { SetFontLibrary(std::move(library)); }

    // Lays the text out in its rectangle's current size now, as drawing would (tools that read the
    // layout before the frame is drawn).
    void FitToRect() { SyncBox(); }
    const std::string& Text() const;
    void SetText(std::string_view text);
    const TextSettings& Settings() const;
    // The box comes from the rectangle; the one given is ignored.
    void SetSettings(const TextSettings& settings);

    float PreferredSize(int axis) const override;

    void Draw(DrawContext& context) override;
    void CopyUnlistedState(const Component& original) override;

protected:
    // Throws when text is authored and no font library was given.
    void OnCreated() override;
    // What was authored goes through SetSettings and SetText, so that it marks the layout dirty.
    void ApplySettings(const TextSettings& settings) override { SetSettings(settings); }
    void ApplyText(std::string_view text) override { SetText(text); }

private:
    void SyncBox();
};

}  // namespace engine
