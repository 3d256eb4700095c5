/*
 * Keeps a layout until the text, the settings or the library's generation changes. The queries go
 * through Layout first, which also drops the caches derived from it.
 */
#include "engine/text/text_label.hpp"

#include "engine/text/text_layouter.hpp"

namespace engine {

TextLabel::TextLabel(Ref<FontLibrary> library) : _library(std::move(library)) { _library.Get(); }

void TextLabel::SetText(std::string_view text) {
    if (text == _text) return;
    _text = std::string(text);
    _dirty = true;
}

void TextLabel::SetSettings(const TextSettings& settings) {
    if (settings == _settings) return;
    _settings = settings;
    _dirty = true;
}

const TextLayout& TextLabel::Layout() {
    if (_dirty || _libraryGeneration != _library->Generation()) {
        _layout = LayoutText(*_library, _text, _settings);
        // Read after LayoutText, so a generation change made during the layout does not force
        // another one next time.
        _libraryGeneration = _library->Generation();
        _dirty = false;
        _visibleFor.reset();
        _preferred.reset();
        ++_layoutCount;
    } else if (_layout.atlasGeneration != _library->AtlasSizeGeneration()) {
        // Another text grew an atlas: the glyphs kept their pixels, only coordinates moved.
        _layout.RefreshUvs(_library->Atlas(), _library->ColorAtlas());
        // The cached visible quads are copies with the old coordinates, so they must be filtered
        // again.
        _visibleFor.reset();
    }
    return _layout;
}

const std::vector<TextQuad>& TextLabel::VisibleQuads() {
    const TextLayout& layout = Layout();
    if (_maxVisible < 0) return layout.quads;
    if (_visibleFor != _maxVisible) {
        _visible = layout.VisibleQuads(_maxVisible);
        _visibleFor = _maxVisible;
    }
    return _visible;
}

glm::vec2 TextLabel::PreferredSize(float width) {
    // Called for its side effect: a stale layout is redone and clears _preferred, so the size
    // below cannot belong to an older text.
    Layout();
    if (_preferred && _preferred->first == width) return _preferred->second;
    TextSettings settings = _settings;
    settings.box = {width, 0};
    settings.autoSize = false;
    TextLayout measured = LayoutText(*_library, _text, settings);
    glm::vec2 size = measured.contentSize;
    _preferred = std::pair{width, size};
    return size;
}

}  // namespace engine
