/*
 * Drives a trash can controller through a fake view that writes down each state applied to it. A
 * sticker is moved on, within and off the can, and the record shows that the lid is tweened only
 * when the overlap changes.
 */
#include "games/christmas_sticker_pack/trash_can.hpp"

#include <gmock/gmock.h>

#include <string>

namespace games::christmas_sticker_pack {
namespace {

using ::testing::ElementsAre;

class FakeCanView final : public ITrashCanView {
public:
    bool IsActive() const override { return active; }
    void SetActive(bool value) override { active = value; }
    // Centre and size: the can covers 1140 to 1260 across and 20 to 140 up.
    BoardRect Rect() const override { return {{1200, 80}, {120, 120}}; }
    void Apply(const TrashCanState& state, float duration) override {
        applied.push_back((state.TopRotation.z != 0 ? "open " : "closed ") + std::to_string(duration).substr(0, 3));
    }
    bool active = true;
    std::vector<std::string> applied;
};

TEST(TrashCanTest, TheLidOpensOnceWhileTheStickerLiesOverTheCanAndTheCanHidesClosed) {
    FakeCanView view;
    TrashCanController can(view, {{1, 0.4f, 0.4f, 1}, {0, 0, 35}}, {{1, 1, 1, 1}, {0, 0, 0}}, 0.2f);
    can.Initialize();
    EXPECT_FALSE(view.active);
    EXPECT_THAT(view.applied, ElementsAre("closed 0.0"));

    const glm::vec2 sticker(100, 100);
    can.TryToActivateTrashCan({{600, 300}, sticker});
    EXPECT_TRUE(view.active);
    can.TryToActivateTrashCan({{1150, 150}, sticker});
    can.TryToActivateTrashCan({{1180, 120}, sticker});  // on within the can
    // The sticker's right edge is at 1090 + 50 = 1140, exactly the can's left edge, which does not
    // count as overlap.
    can.TryToActivateTrashCan({{1090, 80}, sticker});   // touching its edge only
    EXPECT_THAT(view.applied, ElementsAre("closed 0.0", "open 0.2", "closed 0.2"));
    EXPECT_FALSE(can.IsOverlaps({{1090, 80}, sticker}));
    EXPECT_TRUE(can.IsOverlaps({{1150, 150}, sticker}));

    can.TryToActivateTrashCan({{1200, 80}, sticker});
    can.Hide();
    EXPECT_FALSE(view.active);
    view.applied.clear();
    // Had Hide left the lid open, this call away from the can would record a closing tween.
    can.TryToActivateTrashCan({{600, 300}, sticker});
    EXPECT_TRUE(view.active);
    EXPECT_THAT(view.applied, ::testing::IsEmpty()) << "shown closed, as it was hidden, without a tween";
}

}  // namespace
}  // namespace games::christmas_sticker_pack
