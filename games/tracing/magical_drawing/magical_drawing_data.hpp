#pragma once
// What the magical drawing game traces and what each shape turns into: per shape type the glyph of
// the stroke file to trace and the drawings it may become, and the fills that a traced outline
// reveals. The drawings of a shape come from a shuffle bag kept in the game's saved store, so that
// each is shown once, in random order, before any repeats.

#include "engine/data/asset_ref.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "foundation/storage/savable_base.hpp"
#include "games/tracing/engine/stroke_glyphs.hpp"

#include <memory>
#include <string>
#include <vector>

namespace games::tracing {

PELLO_ENUM(ShapeType, int32_t, None = 0, Triangle = 1, Square = 2, Circle = 3, Rectangle = 4, Oval = 5, Diamond = 6)

// The drawings; each value's name is also the voice line that names the drawing.
PELLO_ENUM(ShapeObject, int32_t, None = 0, It_is_a_SliceOfPizza = 1, It_is_a_TrafficCone = 2, It_is_a_Wigwam = 3,
           It_is_a_Sailboat = 4, It_is_a_ChristmasTree = 5, It_is_a_PyramidToy = 6, It_is_a_Mountain = 7,
           It_is_a_BirthdayCap = 8, It_is_a_Pyramid = 9, It_is_a_Window = 10, It_is_a_Suitcase = 11,
           It_is_a_Painting = 12, It_is_a_WashingMachine = 13, It_is_a_Book = 14, It_is_a_Tv = 15, It_is_a_Present = 16,
           It_is_a_Pillow = 17, It_is_a_Notebook = 18, It_is_a_Donut = 19, It_is_a_Pizza = 20, It_is_a_Button = 21,
           It_is_a_Pie = 22, It_is_a_Wheel = 23, It_is_a_Earth = 24, It_is_a_Watch = 25, It_is_a_Aquarium = 26,
           It_is_a_Ball = 27, It_is_a_Chocolate = 28, It_is_a_Paints = 29, It_is_a_Chess = 30, It_is_a_Bus = 31,
           It_is_a_Camera = 32, It_is_a_Gamepad = 33, It_is_a_Microwave = 34, It_is_a_Bill = 35,
           It_is_a_TabletClosed = 36, It_is_a_AmericanFootballBall = 37, It_is_a_Ladybug = 38, It_is_a_Bump = 39,
           It_is_a_Melon = 40, It_is_a_Corn = 41, It_is_a_Watermelon = 42, It_is_a_Walnut = 43, It_is_a_Mirror = 44,
           It_is_a_LoafOfBread = 45, It_is_a_Cookie = 46, It_is_a_Fish = 47, It_is_a_Leaf = 48,
           It_is_a_ChristmasTreeToy = 49, It_is_a_Rocket = 50, It_is_a_Kite = 51, It_is_a_Vase = 52,
           It_is_a_Whirligig = 55, It_is_a_Earring = 56)

PELLO_ENUM(MagicalDrawingAudioEnum, int32_t, None = 0, Magical_Drawings_Start = 1,
           Good_job_let_see_what_we_have_here = 3, Background_music_21 = 4, Reaction_1 = 5, Reaction_2 = 6,
           Reaction_4 = 7, Reaction_3 = 8)

struct DrawingObject {
    ShapeObject Shape = ShapeObject::None;
    // Read for the level that shows it, let go when that level ends.
    engine::LazyAssetRef<engine::Sprite> Image;
    static void Fields(engine::FieldTable<DrawingObject>& t);
};

// The glyph of the stroke file that a shape is traced as.
struct ShapeGlyph {
    std::string Set;
    std::string Character;
    static void Fields(engine::FieldTable<ShapeGlyph>& t);
};

struct ShapeData {
    ShapeType Type = ShapeType::None;
    ShapeGlyph Shape;
    std::vector<DrawingObject> DrawingObjects;
    static void Fields(engine::FieldTable<ShapeData>& t);
    // The first drawing of that kind, or none.
    const DrawingObject* Find(std::string_view shapeObjectName) const;
};

class ShapesObjectsStorage {
public:
    static void Fields(engine::FieldTable<ShapesObjectsStorage>& t);

    // The first record of the type, or none.
    const ShapeData* Find(ShapeType type) const;
    // A fill at random; none when the list is empty.
    engine::Ref<engine::Sprite> RandomFill() const;
    // The record's glyph in `look`; throws std::runtime_error when the stroke file lacks it.
    static std::shared_ptr<const ShapeTemplate> ShapeOf(const ShapeData& record, const StrokeGlyphs& glyphs,
                                                        const GlyphLook& look);

    std::vector<ShapeData> ShapesData;
    std::vector<engine::AssetRef<engine::Sprite>> FillTextures;
};

// The shuffle bag of each shape's drawings, in the store under the shape type's name: the names of
// the drawings not yet shown in the current cycle.
class DrawingBag final {
public:
    explicit DrawingBag(foundation::SavableBase& save) : _save(save) {}

    // The next drawing of the record, taken out of its bag, which is saved; a new shuffled cycle
    // starts when the bag is empty. Names the record no longer has (a bag saved by older data) are
    // dropped on the way, so a record with drawings always yields one; none only without drawings.
    const DrawingObject* Next(const ShapeData& record);

private:
    foundation::SavableBase& _save;
};

}  // namespace games::tracing
