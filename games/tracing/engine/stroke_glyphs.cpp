/*
 * Turns the pack's stroke index into glyph records, prepares their mask textures ahead of use, and
 * builds a traceable shape view from a record. Load reads the index and Parse fills the tables
 * that Find and Characters look up. GlyphMasks moves a mask through two stages, an image being
 * read in the background and then a finished texture; ReadAhead names the wanted files, MakeAsync
 * finishes them one by one, and Mask returns a texture at whatever stage the file is. GlyphShape
 * puts the mask picture and the stroke points into the same local space, so the strokes lie on the
 * picture.
 */
#include "games/tracing/engine/stroke_glyphs.hpp"

#include "engine/render/texture.hpp"
#include "engine/runtime/resource_wait.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene_render/sorting_group.hpp"
#include "engine/scene_render/sprite_mask.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "games/elements/paths/linear_paths.hpp"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace games::tracing {
namespace {

constexpr const char* IndexFile = "strokes.json";

}  // namespace

// One bad record fails the whole index, with an error that names its set and character. The
// ordered JSON type keeps the characters in the order of the file, which Characters later returns.
StrokeGlyphs StrokeGlyphs::Parse(const std::string& json, const std::filesystem::path& folder) {
    // Exceptions are switched off for the parse itself, so malformed text comes back as a
    // discarded value and gets the same error as a document without sets.
    auto document = nlohmann::ordered_json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("sets"))
        throw std::runtime_error(fmt::format("{} is not a stroke index", IndexFile));
    StrokeGlyphs glyphs;
    for (const auto& [set, characters] : document["sets"].items()) {
        if (!characters.is_object())
            throw std::runtime_error(fmt::format("{}: set {} is not an object", IndexFile, set));
        for (const auto& [character, record] : characters.items()) {
            StrokeGlyph glyph;
            glyph.Set = set;
            glyph.Character = character;
            // The library's exceptions derive from std::exception and not from std::runtime_error,
            // so two handlers are needed to add the set and character to both kinds of error.
            try {
                glyph.MaskFile = folder / record.at("mask").get<std::string>();
                auto size = record.at("size");
                glyph.Size = {size.at(0).get<int>(), size.at(1).get<int>()};
                glyph.Pen = record.at("pen").get<float>();
                for (const auto& stroke : record.at("strokes")) {
                    std::vector<glm::vec2> points;
                    // A stroke is a flat list of x and y in turn: 10, 20, 30, 40 gives the points
                    // (10, 20) and (30, 40). A last number without a partner is left out, and
                    // writing the test as i + 1 keeps an empty list from wrapping below zero.
                    for (size_t i = 0; i + 1 < stroke.size(); i += 2)
                        points.emplace_back(stroke[i].get<float>(), stroke[i + 1].get<float>());
                    if (points.size() < 2) throw std::runtime_error("a stroke needs two points at the least");
                    glyph.Strokes.push_back(std::move(points));
                }
            } catch (const nlohmann::json::exception& error) {
                throw std::runtime_error(fmt::format("{}: {} {}: {}", IndexFile, set, character, error.what()));
            } catch (const std::runtime_error& error) {
                throw std::runtime_error(fmt::format("{}: {} {}: {}", IndexFile, set, character, error.what()));
            }
            // ToLocal divides by a scale taken from the height in pixels, so a glyph without a
            // positive size must not get through.
            if (glyph.Strokes.empty() || glyph.Size.x <= 0 || glyph.Size.y <= 0)
                throw std::runtime_error(fmt::format("{}: {} {} has no strokes or no size", IndexFile, set, character));
            glyphs._order[set].push_back(character);
            glyphs._sets[set].emplace(character, std::move(glyph));
        }
    }
    return glyphs;
}

std::shared_ptr<const StrokeGlyphs> StrokeGlyphs::Load(const engine::ContentPack& pack) {
    // The stroke file is shared content, which always ships in the pack itself.
    const auto& folder = pack.Folder();
    std::ifstream file(folder / IndexFile);
    if (!file) throw std::runtime_error(fmt::format("The pack has no {}", IndexFile));
    std::stringstream text;
    text << file.rdbuf();
    return std::make_shared<const StrokeGlyphs>(Parse(text.str(), folder));
}

// The pointer leads into this object's own table, so it must not be used after the table is gone.
// An unknown set or character gives null.
const StrokeGlyph* StrokeGlyphs::Find(std::string_view set, std::string_view character) const {
    auto glyphs = _sets.find(set);
    if (glyphs == _sets.end()) return nullptr;
    auto glyph = glyphs->second.find(character);
    return glyph == glyphs->second.end() ? nullptr : &glyph->second;
}

std::vector<std::string> StrokeGlyphs::Characters(std::string_view set) const {
    auto found = _order.find(set);
    return found == _order.end() ? std::vector<std::string>{} : found->second;
}

void GlyphLook::Fields(engine::FieldTable<GlyphLook>& t) {
    t.Add("height", &GlyphLook::Height);
    t.Add("trackColor", &GlyphLook::TrackColor);
    t.Add("maxPathDelta", &GlyphLook::MaxPathDelta);
    t.Add("sortingOrder", &GlyphLook::SortingOrder);
    t.Add("pointPicture", &GlyphLook::PointPicture);
    t.Add("pointGap", &GlyphLook::PointGap);
    t.Add("pointSize", &GlyphLook::PointSize);
}

GlyphMasks::GlyphMasks(engine::Ref<engine::ContentPack> pack) : _pack(std::move(pack)) {}

// Each call replaces the wanted set, but nothing is let go until MakeAsync runs. Null entries are
// skipped, and without a pack the files are only noted, leaving Mask to load them.
void GlyphMasks::ReadAhead(std::span<const StrokeGlyph* const> glyphs) {
    _wanted.clear();
    for (const auto* glyph : glyphs) {
        if (!glyph) continue;
        const auto& file = glyph->MaskFile;
        _wanted.insert(file);
        // The file is already marked as wanted by now, so a mask made or being read for an earlier
        // call is kept without a second read.
        if (!_pack || _made.contains(file) || _reading.contains(file)) continue;
        // The path is captured by value because the read may run after this loop has moved on. The
        // future sits in a shared pointer so that MakeReadAsync can hold on to it while the table
        // changes.
        _reading.emplace(file, std::make_shared<std::future<engine::Image>>(
                                   _pack->RunAhead([file] { return engine::Image::Load(file); })));
    }
}

// Clearing out happens at once in the call, and only the making is left to the returned task.
// ReadAhead has to come first, since whatever is not in its set is dropped here. The object must
// be owned by a shared pointer for shared_from_this to work.
engine::Task<> GlyphMasks::MakeAsync() {
    std::erase_if(_made, [this](const auto& made) { return !_wanted.contains(made.first); });
    std::erase_if(_reading, [this](const auto& reading) { return !_wanted.contains(reading.first); });
    return MakeReadAsync(shared_from_this());
}

// The shared pointer is taken by value, so the masks stay alive while the coroutine is suspended.
engine::Task<> GlyphMasks::MakeReadAsync(std::shared_ptr<GlyphMasks> self) {
    while (!self->_reading.empty()) {
        // The name and the future are copied out, since Mask or MakeAsync may remove this entry
        // during the wait. Comparing the pointers afterwards also tells a newer read of the same
        // file from the one waited for.
        auto [file, reading] = *self->_reading.begin();
        co_await engine::WaitForResource(
            {[reading] { return reading->wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
             [reading] { reading->wait(); }});
        // Asked for meanwhile, or let go by a later level's reading ahead.
        if (auto still = self->_reading.find(file); still == self->_reading.end() || still->second != reading) continue;
        try {
            self->MakeFrom(file);
        } catch (const engine::ImageError&) {
            // Mask reads the file again and throws, for the shape that shows it.
            continue;
        }
        // One a frame, and none in the frame that builds the shapes.
        co_await engine::NextFrame();
    }
}

engine::Ref<engine::Texture> GlyphMasks::MakeFrom(const std::filesystem::path& file) {
    // The entry leaves the table before get, which rethrows a failed read. The loop in
    // MakeReadAsync therefore moves past a broken file, and a later Mask goes on to load it
    // directly. If the read is still running, get blocks until it ends.
    auto reading = _reading.extract(file);
    auto texture = engine::Texture::FromImage(reading.mapped()->get(), {.mipmaps = false});
    _made.emplace(file, texture);
    return texture;
}

// A finished texture is returned as it is, a file being read is finished on the spot, and anything
// else is loaded directly.
engine::Ref<engine::Texture> GlyphMasks::Mask(const StrokeGlyph& glyph) {
    const auto& file = glyph.MaskFile;
    if (auto made = _made.find(file); made != _made.end()) return made->second;
    if (_reading.contains(file)) return MakeFrom(file);
    auto texture = engine::Texture::Load(file, {.mipmaps = false});
    // Only wanted files are kept; the texture of another glyph is left to its caller.
    if (_wanted.contains(file)) _made.emplace(file, texture);
    return texture;
}

GlyphShape::GlyphShape(const StrokeGlyph& glyph, GlyphLook look, std::shared_ptr<GlyphMasks> masks)
    : _glyph(glyph), _look(look), _masks(std::move(masks)) {
    if (_look.Height <= 0) throw std::invalid_argument("A glyph needs a height");
}

// Puts the centre of the picture at the origin and scales it to the look's height. For a 200 by
// 400 picture and a height of 4 there are 100 pixels to a unit, so pixel (100, 200) becomes (0, 0)
// and pixel (200, 400) becomes (1, 2).
glm::vec2 GlyphShape::ToLocal(glm::vec2 pixel) const {
    float pixelsPerUnit = static_cast<float>(_glyph.Size.y) / _look.Height;
    return (pixel - glm::vec2(_glyph.Size) / 2.0f) / pixelsPerUnit;
}

void GlyphShape::AddPoints(ShapeViewWithPointsPath& view, engine::SceneObject& container) const {
    auto picture = engine::Ref<engine::Sprite>(const_cast<engine::Sprite*>(&_look.PointPicture.Get()));
    // The lower limit keeps the spacing loop below advancing; with a gap of zero it would not end.
    float gap = std::max(_look.PointGap, 0.05f);
    auto& scene = container.GetScene();
    // The distance check runs over the dots of every stroke. Half a gap is the limit, so
    // neighbours on a straight stretch, a whole gap apart, both stay.
    auto place = [&](glm::vec2 at) {
        // A stroke that starts where another ends, or an outline that closes, shares the dot there.
        for (const auto& dot : view._pathPoints)
            if (glm::distance(glm::vec2(dot->GetTransform().LocalPosition()), at) < gap / 2) return;
        auto& dot = scene.CreateObject(fmt::format("Dot {}", view._pathPoints.size() + 1));
        dot.SetParent(&container, false);
        dot.GetTransform().SetLocalPosition({at, 0});
        auto& renderer = dot.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = picture;
        renderer.style.size = glm::vec2(_look.PointSize);
        renderer.SetSortingOrder(2);
        view._pathPoints.emplace_back(&dot);
    };
    for (const auto& stroke : _glyph.Strokes) {
        if (stroke.empty()) continue;
        // Evenly along the stroke, from its start.
        float carried = 0;
        place(ToLocal(stroke.front()));
        for (size_t k = 1; k < stroke.size(); ++k) {
            glm::vec2 from = ToLocal(stroke[k - 1]), to = ToLocal(stroke[k]);
            float length = glm::distance(from, to);
            // The distance walked since the last dot is carried over the corner, so spacing does
            // not restart at each point. With a gap of 0.5 and segments of 0.7 and 0.6, the first
            // places a dot at 0.5 and carries 0.2, and the second places one at 0.3, which is 1.0
            // along the stroke.
            float at = gap - carried;
            for (; at <= length; at += gap) place(from + (to - from) * (at / length));
            carried = length - (at - gap);
        }
    }
}

ShapeView& GlyphShape::Instantiate(engine::SceneObject& parent) const {
    float pixelsPerUnit = static_cast<float>(_glyph.Size.y) / _look.Height;
    // The sprite is made on the first call and shared by later views of this glyph.
    if (!_mask) {
        auto texture = _masks ? _masks->Mask(_glyph) : engine::Texture::Load(_glyph.MaskFile, {.mipmaps = false});
        // The centred pivot and this scale match ToLocal, which is what makes the stroke points
        // fall on the picture.
        _mask = engine::Sprite::Whole(texture, {0.5f, 0.5f}, pixelsPerUnit);
    }
    auto& scene = parent.GetScene();
    auto& root = scene.CreateObject(fmt::format("Glyph {}", _glyph.Character));
    root.SetParent(&parent, false);
    auto& group = root.AddComponent<engine::SortingGroup>();
    group.sort.order = _look.SortingOrder;

    auto& container = scene.CreateObject("View");
    container.SetParent(&root, false);
    auto& track = container.AddComponent<engine::SpriteRenderer>();
    track.sprite = _mask;
    track.style.tint = _look.TrackColor;

    auto& reveal = scene.CreateObject("Reveal");
    reveal.SetParent(&container, false);
    auto& mask = reveal.AddComponent<engine::SpriteMask>();
    auto& fillObject = scene.CreateObject("Fill");
    fillObject.SetParent(&reveal, false);
    auto& fill = fillObject.AddComponent<engine::SpriteRenderer>();
    // Above the track, and below the dots, which take order 2.
    fill.SetSortingOrder(1);
    auto& shapeMask = reveal.AddComponent<ShapeMask>();
    shapeMask._fill = &fill;
    shapeMask._mask = &mask;

    auto& view = _look.PointPicture ? root.AddComponent<ShapeViewWithPointsPath>() : root.AddComponent<ShapeView>();
    // The cast holds because the same test on the point picture chose the component's type just
    // above.
    if (_look.PointPicture) AddPoints(static_cast<ShapeViewWithPointsPath&>(view), container);
    view._shapeMask = &shapeMask;
    view._viewContainer = &container;
    view._sortingGroup = &group;
    view.SetReference(_mask);
    // Half the pen rounded up, plus two pixels: a pen of 15 gives 8 + 2 = 10.
    int radius = static_cast<int>(std::ceil(_glyph.Pen / 2.0f)) + 2;
    for (size_t i = 0; i < _glyph.Strokes.size(); ++i) {
        auto& strokeObject = scene.CreateObject(fmt::format("Stroke {}", i + 1));
        strokeObject.SetParent(&container, false);
        const auto& points = _glyph.Strokes[i];
        std::vector<engine::Handle<engine::SceneObject>> objects;
        float length = 0;
        for (size_t k = 0; k < points.size(); ++k) {
            auto& point = scene.CreateObject(fmt::format("Point {}", k));
            point.SetParent(&strokeObject, false);
            point.GetTransform().SetLocalPosition({ToLocal(points[k]), 0});
            objects.emplace_back(&point);
            // Measured between the raw points, because the pen it is compared with is in pixels
            // too.
            if (k > 0) length += glm::distance(points[k - 1], points[k]);
        }
        // A dot, shorter than the pen is wide, is tapped rather than drawn.
        paths::Path* path = nullptr;
        // With a pen of 20, a stroke 12 pixels long becomes a tap and one of 20 or more a line.
        if (length < _glyph.Pen) {
            auto& tap = strokeObject.AddComponent<paths::SingleTapPath>();
            // Parse refuses strokes of fewer than two points, so both ends exist here.
            tap.Points = {objects.front(), objects.back()};
            path = &tap;
        } else {
            auto& line = strokeObject.AddComponent<paths::LinearMultiPointsPath>();
            line._points = std::move(objects);
            path = &line;
        }
        auto& shapePath = strokeObject.AddComponent<paths::ShapePath>();
        shapePath._path = path;
        // Entries are added in the order of the glyph's strokes, and SetPath picks a stroke by
        // that position. The paths are not sampled yet; that is left to InitializePaths.
        view.PathsData.push_back({engine::Handle<paths::ShapePath>(&shapePath), radius, _look.MaxPathDelta});
    }
    return view;
}

}  // namespace games::tracing
