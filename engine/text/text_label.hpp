#pragma once
// A text and its settings with the layout cached: asking again for an unchanged label costs a few
// comparisons.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/text/text_settings.hpp"

namespace engine {

class TextLabel final : public Object {
public:
    explicit TextLabel(Ref<FontLibrary> library);
    std::string TypeName() const override { return "TextLabel"; }

    const std::string& Text() const noexcept { return _text; }
    void SetText(std::string_view text);
    const TextSettings& Settings() const noexcept { return _settings; }
    void SetSettings(const TextSettings& settings);

    void SetMaxVisibleCharacters(int count) noexcept { _maxVisible = count; }

    const TextLayout& Layout();
    // The quads of the visible characters.
    const std::vector<TextQuad>& VisibleQuads();
    // Width and height of the text wrapped at width (0: unwrapped), at the settings' size.
    glm::vec2 PreferredSize(float width);

    // How many times this label was laid out; for tests and profiling.
    int LayoutCount() const noexcept { return _layoutCount; }

private:
    Ref<FontLibrary> _library;
    std::string _text;
    TextSettings _settings;
    int _maxVisible = -1;
    bool _dirty = true;
    uint64_t _libraryGeneration = 0;
    TextLayout _layout;
    int _layoutCount = 0;
    std::vector<TextQuad> _visible;
    std::optional<int> _visibleFor;
    std::optional<std::pair<float, glm::vec2>> _preferred;
};

}  // namespace engine
