/*
 * Binds the shape records to their data fields, looks records up and deals out the drawings. The
 * Find methods and DrawingBag::Next return pointers into the storage's own vectors, so those must
 * not change while a result is in use. The bag keeps names instead of pointers, and
 * ShapeData::Find turns a name back into a drawing.
 */
#include "games/tracing/magical_drawing/magical_drawing_data.hpp"

#include "foundation/collections/collection_extensions.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::tracing {

void DrawingObject::Fields(engine::FieldTable<DrawingObject>& t) {
    t.Add("shapeObject", &DrawingObject::Shape).Required();
    t.Add("image", &DrawingObject::Image);
}

void ShapeGlyph::Fields(engine::FieldTable<ShapeGlyph>& t) {
    t.Add("set", &ShapeGlyph::Set).Required();
    t.Add("character", &ShapeGlyph::Character).Required();
}

void ShapeData::Fields(engine::FieldTable<ShapeData>& t) {
    t.Add("shapeType", &ShapeData::Type).Required();
    t.Add("shape", &ShapeData::Shape).Required();
    // Optional when read, but MagicalDrawingGame::StartLevelAsync throws for a record without
    // drawings.
    t.Add("drawingObjects", &ShapeData::DrawingObjects);
}

const DrawingObject* ShapeData::Find(std::string_view shapeObjectName) const {
    for (const auto& drawing : DrawingObjects)
        if (engine::EnumName(drawing.Shape) == shapeObjectName) return &drawing;
    return nullptr;
}

void ShapesObjectsStorage::Fields(engine::FieldTable<ShapesObjectsStorage>& t) {
    t.Add("shapesData", &ShapesObjectsStorage::ShapesData).Required();
    t.Add("fillTextures", &ShapesObjectsStorage::FillTextures);
}

const ShapeData* ShapesObjectsStorage::Find(ShapeType type) const {
    for (const auto& record : ShapesData)
        if (record.Type == type) return &record;
    return nullptr;
}

// An empty list and a picked entry that is not set both give an empty reference, so callers must
// accept one. The const_cast is needed because Ref takes a mutable sprite while the list is const
// here.
engine::Ref<engine::Sprite> ShapesObjectsStorage::RandomFill() const {
    if (FillTextures.empty()) return {};
    const auto& fill = foundation::ListExtensions::RandomOrDefault(FillTextures);
    if (!fill) return {};
    return engine::Ref<engine::Sprite>(const_cast<engine::Sprite*>(&fill.Get()));
}

std::shared_ptr<const ShapeTemplate> ShapesObjectsStorage::ShapeOf(const ShapeData& record, const StrokeGlyphs& glyphs,
                                                                   const GlyphLook& look) {
    const auto* glyph = glyphs.Find(record.Shape.Set, record.Shape.Character);
    if (!glyph)
        throw std::runtime_error(fmt::format("The stroke file has no {} {} for the shape {}", record.Shape.Set,
                                             record.Shape.Character, engine::EnumName(record.Type)));
    return std::make_shared<GlyphShape>(*glyph, look);
}

// With a saved bag of A and B, one call returns A and saves B alone; the next returns B and saves
// an empty list, and the one after that refills and shuffles.
const DrawingObject* DrawingBag::Next(const ShapeData& record) {
    if (record.DrawingObjects.empty()) return nullptr;
    auto key = engine::EnumName(record.Type);
    std::vector<std::string> bag;
    try {
        bag = _save.GetObject<std::vector<std::string>>(key);
    } catch (const std::exception&) {
        // A value of another kind under the key starts a new cycle.
        bag.clear();
    }
    const DrawingObject* drawing = nullptr;
    // The loop ends because refilled names come from the record itself, so Find succeeds on the
    // first of them at the latest.
    while (!drawing) {
        if (bag.empty()) {
            for (const auto& object : record.DrawingObjects) bag.push_back(engine::EnumName(object.Shape));
            foundation::ListExtensions::Shuffle(bag);
        }
        // A copy, because the erase below would invalidate a reference to the front element.
        auto name = bag.front();
        bag.erase(bag.begin());
        drawing = record.Find(name);
    }
    _save.SetObject(key, bag);
    return drawing;
}

}  // namespace games::tracing
