#pragma once
// The glyphs of the stroke file, as baked into the pack: for each set (digits, latin, ru, uk) and
// character, the mask picture (white where the pen passes), the pen's width and the strokes in the
// order and direction taught, as polylines in mask pixels from the bottom left. A GlyphShape makes
// a traceable shape view from one glyph: the mask as its reference and its guide track, one
// polyline path per stroke (a dot is a path completed by a tap), and the reveal layer over it.
// GlyphMasks reads a level's masks ahead, on the pack's decoding threads, and makes their textures
// while the transition covers the screen, so that the frames that build the level's shapes neither
// read nor send them.

#include "engine/content/content_pack.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/render/texture.hpp"
#include "engine/tasks/task.hpp"
#include "games/tracing/engine/shape_systems.hpp"

#include <future>
#include <map>
#include <memory>
#include <set>
#include <span>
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

// The mask textures of the glyphs a game's levels show, kept from the level that reads them ahead
// to the next that does.
class GlyphMasks final : public std::enable_shared_from_this<GlyphMasks> {
public:
    // Masks read ahead are read on `pack`'s decoding threads; without a pack, each is read when it
    // is first asked for.
    explicit GlyphMasks(engine::Ref<engine::ContentPack> pack = {});

    // The glyphs of the level about to be built: the masks of those not made yet begin to be read;
    // those of other glyphs go at the next MakeAsync.
    void ReadAhead(std::span<const StrokeGlyph* const> glyphs);
    // Makes the texture of each mask being read ahead once it is read, one a frame, the frames
    // going on meanwhile (a stepped clock waits for the reading instead), after letting go of those
    // the level about to be built does not show; it ends in the frame after the last is made, so
    // that the frame that builds the shapes sends none. Awaited under the transition's cover. A mask that cannot be
    // read is left for Mask, which throws its error.
    engine::Task<> MakeAsync();
    // The glyph's mask: as made, else made now from its reading ahead (waited for), else read now.
    // Throws engine::ImageError naming a missing or damaged file.
    engine::Ref<engine::Texture> Mask(const StrokeGlyph& glyph);

    size_t MadeCount() const noexcept { return _made.size(); }
    size_t ReadingCount() const noexcept { return _reading.size(); }

private:
    static engine::Task<> MakeReadAsync(std::shared_ptr<GlyphMasks> self);
    // Takes the reading of the file into its texture, waiting for it; rethrows what it threw.
    engine::Ref<engine::Texture> MakeFrom(const std::filesystem::path& file);

    engine::Ref<engine::ContentPack> _pack;
    std::set<std::filesystem::path> _wanted;
    std::map<std::filesystem::path, std::shared_ptr<std::future<engine::Image>>> _reading;
    std::map<std::filesystem::path, engine::Ref<engine::Texture>> _made;
};

class GlyphShape final : public ShapeTemplate {
public:
    // With `masks`, the mask comes from there when the shape is first made; without, it is read
    // from its file then.
    GlyphShape(const StrokeGlyph& glyph, GlyphLook look, std::shared_ptr<GlyphMasks> masks = {});
    ShapeView& Instantiate(engine::SceneObject& parent) const override;

    const StrokeGlyph& Glyph() const noexcept { return _glyph; }
    // A mask pixel in the shape's own units, around its centre.
    glm::vec2 ToLocal(glm::vec2 pixel) const;

private:
    void AddPoints(ShapeViewWithPointsPath& view, engine::SceneObject& container) const;

    StrokeGlyph _glyph;
    GlyphLook _look;
    std::shared_ptr<GlyphMasks> _masks;
    mutable engine::Ref<engine::Sprite> _mask;
};

}  // namespace games::tracing
