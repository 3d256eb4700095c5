#pragma once
// The glyphs of the stroke file, as baked into the pack: for each set (digits, latin, ru, uk) and
// character, the mask picture (white where the pen passes), the pen's width and the strokes in the
// order and direction taught, as polylines in mask pixels from the bottom left. A GlyphShape makes
// a traceable shape view from one glyph: the mask as its reference and its guide track, one
// polyline path per stroke (a dot is a path completed by a tap), and the reveal layer over it.

#include "engine/content/content_pack.hpp"
#include "engine/data/asset_ref.hpp"
#include "games/tracing/engine/shape_systems.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace games::tracing {

struct StrokeGlyph {
    std::string Set;
    std::string Character;  // one character, UTF-8
    std::filesystem::path MaskFile;
    glm::ivec2 Size{0};  // mask pixels
    float Pen = 0;       // pen width, mask pixels
    std::vector<std::vector<glm::vec2>> Strokes;
};

class StrokeGlyphs final {
public:
    // Reads strokes.json of the pack's shared group; throws std::runtime_error naming what is wrong.
    static std::shared_ptr<const StrokeGlyphs> Load(const engine::ContentPack& pack);
    // Parses the index; mask files are resolved below `folder`.
    static StrokeGlyphs Parse(const std::string& json, const std::filesystem::path& folder);

    // The glyph, or null when the set has none for that character.
    const StrokeGlyph* Find(std::string_view set, std::string_view character) const;
    std::vector<std::string> Characters(std::string_view set) const;

private:
    std::map<std::string, std::map<std::string, StrokeGlyph, std::less<>>, std::less<>> _sets;
    std::map<std::string, std::vector<std::string>, std::less<>> _order;
};

// How a glyph is drawn and judged.
struct GlyphLook {
    float Height = 3.2f;                            // world units of the mask's height
    glm::vec4 TrackColor{1.0f, 1.0f, 1.0f, 0.55f};  // the untraced glyph
    float MaxPathDelta = 0.2f;                      // the largest forward step of one finger move
    int SortingOrder = 0;
    // With a picture, marker dots stand along the strokes, PointGap world units apart, and the view
    // is a ShapeViewWithPointsPath whose dots pulse in stroke order.
    engine::AssetRef<engine::Sprite> PointPicture;
    float PointGap = 0.6f;
    float PointSize = 0.22f;
    static void Fields(engine::FieldTable<GlyphLook>& t);
};

class GlyphShape final : public ShapeTemplate {
public:
    GlyphShape(const StrokeGlyph& glyph, GlyphLook look);
    ShapeView& Instantiate(engine::SceneObject& parent) const override;

    const StrokeGlyph& Glyph() const noexcept { return _glyph; }
    // A mask pixel in the shape's own units, around its centre.
    glm::vec2 ToLocal(glm::vec2 pixel) const;

private:
    void AddPoints(ShapeViewWithPointsPath& view, engine::SceneObject& container) const;

    StrokeGlyph _glyph;
    GlyphLook _look;
    mutable engine::Ref<engine::Sprite> _mask;
};

}  // namespace games::tracing
