// The colouring book's settings: a random colour is one a child may be given, lists handed out
// leave the authored data alone, and the canvas's place follows the screen's shape.

#include "games/coloring/coloring_settings.hpp"

#include <gtest/gtest.h>

#include <set>

namespace games::coloring {
namespace {

// Variants are compared by pointer, so the set holds which of the shared objects were handed out,
// not which colours.
TEST(ColoringSettingsTest, ARandomColourIsAlwaysOneAvailableForAutomaticChoice) {
    const auto red = std::make_shared<ColorVariant>(glm::vec4(1, 0, 0, 1));
    // The false takes black out of automatic choice; red and blue leave that argument at its
    // default and stay eligible.
    const auto black = std::make_shared<ColorVariant>(glm::vec4(0, 0, 0, 1), false);
    const auto blue = std::make_shared<ColorVariant>(glm::vec4(0, 0, 1, 1));
    const RandomColorSettings settings(
        LayoutBehavior::Absolute, std::make_shared<ColorVariantsData>(std::vector<ColorVariantRef>{red, black, blue}));
    // A fixed seed, so a failure repeats with the same draws.
    engine::Random random(7);
    std::set<ColorVariantRef> given;
    // With two eligible variants, 200 draws leave practically no chance that one of them never
    // comes up.
    for (int i = 0; i < 200; ++i) given.insert(settings.GetRandomVariant(random));
    EXPECT_EQ(given, (std::set<ColorVariantRef>{red, blue}));
    // With black as the sole entry nothing is eligible, and the call throws instead of returning
    // null or falling back to black.
    const RandomColorSettings none(LayoutBehavior::Absolute,
                                   std::make_shared<ColorVariantsData>(std::vector<ColorVariantRef>{black}));
    EXPECT_THROW(none.GetRandomVariant(random), std::logic_error);
    EXPECT_EQ(red->PaintColour(), glm::u8vec4(255, 0, 0, 255));
}

TEST(ColoringSettingsTest, HandedOutListsAreNewListsOfTheSameEntries) {
    const auto colours = std::make_shared<ColorSettings>(
        LayoutBehavior::Absolute, std::make_shared<ColorVariantsData>(
                                      std::vector<ColorVariantRef>{std::make_shared<ColorVariant>(glm::vec4(1))}));
    const auto brush = std::make_shared<BrushData>("marker", paint::PaintStyle{paint::PaintTool::Marker},
                                                   std::vector<std::shared_ptr<const ISettings>>{colours});
    auto settings = brush->BrushSettings();
    // Empties the caller's vector; the next call still has its one entry, and comparing it with
    // `colours` shows the entry itself is shared, not cloned.
    settings.clear();
    EXPECT_EQ(brush->BrushSettings().size(), 1u);
    EXPECT_EQ(brush->BrushSettings().front(), colours);
    const BrushesSettings brushes({brush});
    auto available = brushes.AvailableBrushes();
    available.clear();
    ASSERT_EQ(brushes.AvailableBrushes().size(), 1u);
    EXPECT_EQ(brushes.AvailableBrushes().front()->Id(), "marker");
}

TEST(ColoringSettingsTest, TheCanvasStandsWhereTheFirstRangeHoldingTheScreensShapeSays) {
    // The ranges overlap on purpose, so their order decides: 1.7778 lies in the second and the
    // third, and the second wins.
    const CanvasSettings canvas({{1.2f, 1.5f, {1, 0, 0}, 0.1f},
                                 {2.4f, 1.5f, {2, 0, 0}, 0.2f},  // ends swapped
                                 {1.0f, 3.0f, {3, 0, 0}, 0.3f}});
    struct Case {
        float aspect;
        float x;
        float offset;
    };
    // At 1.2 the first range leaves out its lower end, so the lookup falls through to the third,
    // which spans 1.0 to 3.0. 3.5 lies above every range and 1.0 is just a left-out lower end, so
    // both give zeros.
    for (const auto& [aspect, x, offset] :
         {Case{1.2f, 3, 0.3f},     // a lower end is left out
          Case{1.5f, 1, 0.1f},     // an upper end is held
          Case{1.3333f, 1, 0.1f},  // the earlier of two ranges
          Case{1.7778f, 2, 0.2f}, Case{2.4f, 2, 0.2f}, Case{2.7f, 3, 0.3f}, Case{3.5f, 0, 0}, Case{1.0f, 0, 0}}) {
        SCOPED_TRACE(aspect);
        EXPECT_EQ(canvas.GetCanvasPosition(aspect).x, x);
        EXPECT_FLOAT_EQ(canvas.GetScreenBoundOffset(aspect), offset);
    }
}

TEST(ColoringSettingsTest, ACategoryWithoutItsStoragesGivesNone) {
    // Two entries share a category, and the lookup returns the earlier one.
    const CategoriesSettingsStorage categories(
        {CategorySettings(CategoryType::Animals, "category_animals", nullptr, nullptr, nullptr),
         CategorySettings(CategoryType::Animals, "second", nullptr, nullptr, nullptr)});
    const auto* animals = categories.GetCategorySettings(CategoryType::Animals);
    ASSERT_TRUE(animals);
    EXPECT_EQ(animals->View(), "category_animals");
    EXPECT_EQ(animals->BrushesSettings(), nullptr);
    EXPECT_EQ(animals->GetCanvasSettings(), nullptr);
    // A category with no entry gives null, so callers must check before dereferencing.
    EXPECT_EQ(categories.GetCategorySettings(CategoryType::Dino), nullptr);
}

}  // namespace
}  // namespace games::coloring
