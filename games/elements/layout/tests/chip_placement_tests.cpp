#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/collections/pello_random.hpp"
#include "games/elements/layout/chip_placer.hpp"
#include "games/elements/layout/selection_rect.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace games::layout {
namespace {

class PlacedChip final : public IGridable {
public:
    explicit PlacedChip(glm::vec2 size) : _size(size) {}
    glm::vec2 Size() const override { return _size; }
    void SetSize(glm::vec2 value) override { _size = value; }
    glm::vec2 Position() const override { return {}; }
    void SetPosition(glm::vec2) override {}
    void SetParent(engine::SceneObject*) override {}

private:
    glm::vec2 _size;
};

class ChipPlacerTest : public ::testing::Test {
protected:
    void TearDown() override { foundation::PelloRandom::Reset(); }
    // Whether two places keep the chip's size plus the distance apart on at least one axis.
    static bool Apart(glm::vec2 a, glm::vec2 b, glm::vec2 size, float distance) {
        return std::abs(a.x - b.x) >= size.x + distance || std::abs(a.y - b.y) >= size.y + distance;
    }
};

TEST_F(ChipPlacerTest, ChipsLandInsideTheRectangleApartFromEachOtherUntilCleared) {
    ChipPlacer placer({-4, -2}, {4, 2}, 0.25f);
    PlacedChip chip({1, 1});
    for (int round = 0; round < 2; ++round) {
        for (int n = 0; n < 5; ++n) {
            glm::vec2 at = placer.GetPosition(chip);
            EXPECT_GE(at.x, -4);
            EXPECT_LE(at.x, 4);
            EXPECT_GE(at.y, -2);
            EXPECT_LE(at.y, 2);
        }
        const auto& taken = placer.OccupiedPositions();
        ASSERT_EQ(taken.size(), 5u);
        for (size_t i = 0; i < taken.size(); ++i)
            for (size_t j = i + 1; j < taken.size(); ++j)
                EXPECT_TRUE(Apart(taken[i], taken[j], chip.Size(), 0.25f)) << i << " " << j;
        EXPECT_TRUE(placer.TooClose(taken[0], chip));
        round == 0 ? placer.Reset() : placer.Initialize();
        EXPECT_TRUE(placer.OccupiedPositions().empty());
        EXPECT_FALSE(placer.TooClose({0, 0}, chip));
    }
}

TEST_F(ChipPlacerTest, ARectangleTooSmallIsScannedColumnByColumnAndAtWorstGivesTheLastPointScanned) {
    // A line 0.4 long with steps of 0.3 and chips that keep 0.4 apart: every random try meets the
    // first chip. The scan goes 0, 0.3, 0.6 (the first step beyond the edge) and takes 0.6 whether
    // or not it is free, since it is the first free point or the last one scanned.
    ChipPlacer line({0, 0}, {0.4f, 0}, 0.3f);
    PlacedChip small({0.1f, 0.1f});
    glm::vec2 first = line.GetPosition(small);
    EXPECT_TRUE(first.x >= 0 && first.x <= 0.4f && first.y == 0);
    glm::vec2 second = line.GetPosition(small);
    EXPECT_FLOAT_EQ(second.x, 0.6f);
    EXPECT_EQ(second.y, 0);
    EXPECT_EQ(line.OccupiedPositions().size(), 2u);

    // A rectangle with room for one chip: the scan of (0,0), (0,1), (1,0), (1,1) finds nothing free,
    // and the last point is handed out although it conflicts.
    ChipPlacer square({0, 0}, {0.5f, 0.5f}, 1);
    PlacedChip chip({1, 1});
    glm::vec2 only = square.GetPosition(chip);
    glm::vec2 last = square.GetPosition(chip);
    EXPECT_EQ(last, glm::vec2(1, 1));
    EXPECT_FALSE(Apart(only, last, chip.Size(), 1));
}

TEST_F(ChipPlacerTest, AMinimumDistanceNotAboveZeroIsRefused) {
    EXPECT_THROW(ChipPlacer({0, 0}, {1, 1}, 0), std::invalid_argument);
    EXPECT_THROW(ChipPlacer({0, 0}, {1, 1}, -1), std::invalid_argument);
}

TEST(SelectionRectTest, TheAreaIsFixedWhenPreparedWithItsLeftAndBottomEdgesInside) {
    engine::Runtime runtime{engine::New<engine::SteppedClock>()};
    engine::SceneManager scenes{runtime};
    auto& object = scenes.ActiveScene().CreateObject("Slot");
    object.GetTransform().SetPosition({2, 1, 5});
    object.GetTransform().SetLocalScale({3, 3, 1});
    auto& area = object.AddComponent<SelectionRect>();
    // Setting the area puts the scale back to one: a 2 x 1 rectangle centred half a unit right.
    area.SetSelectionArea({2, 1}, {0.5f, 0});
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(area.Position(), glm::vec3(2.5f, 1, 0));
    struct Case {
        glm::vec3 point;
        bool inside;
    };
    for (const auto& c : {Case{{1.5f, 0.5f, 9}, true}, Case{{3.5f, 1, 0}, false}, Case{{2.5f, 1.5f, 0}, false},
                          Case{{3.49f, 1.49f, 0}, true}, Case{{1.49f, 1, 0}, false}})
        EXPECT_EQ(area.IsPointInSelectionArea(c.point), c.inside) << c.point.x << "," << c.point.y;
    // A later move leaves the area where it was; preparing it again takes the mirrored scale's size.
    object.GetTransform().SetPosition({0, 0, 0});
    EXPECT_TRUE(area.IsPointInSelectionArea({2.5f, 1, 0}));
    object.GetTransform().SetLocalScale({-2, 2, 1});
    area.PrepareSelectionArea();
    EXPECT_EQ(area.Size(), glm::vec2(4, 2));
    EXPECT_EQ(area.Position(), glm::vec3(1, 0, 0));
}

}  // namespace
}  // namespace games::layout
