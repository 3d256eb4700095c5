/*
 * Checks how drawing orders are dealt out by height, so that things higher up are drawn behind.
 * The drawer splits a range of y into bands, each with its own run of orders, and registering an
 * element writes one of them into it. The tests read that order back from a small stand-alone
 * element.
 */
#include "engine/scene/scene_object.hpp"
#include "games/elements/effects/level_drawer.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace games::effects {
namespace {

class Element final : public IGraphicElement {
public:
    explicit Element(engine::SceneObject& object) : _object(&object) {}
    const engine::Transform& ElementTransform() const override { return _object->GetTransform(); }
    void SetDrawingOrder(int value) override { order = value; }
    // Lies outside every band's orders, which run from -30 to 9, so an element that was never
    // given one fails the range checks.
    int order = 1000;

private:
    engine::SceneObject* _object;
};

class LevelDrawerTest : public games::testing::DrawnSceneTest {
protected:
    // Each element is held by its own pointer, so the references handed out stay valid while the
    // vector grows.
    Element& At(float y) {
        auto& object = Create("Tree");
        object.GetTransform().SetLocalPosition({0, y, 0});
        return *elements.emplace_back(std::make_unique<Element>(object));
    }
    LevelDrawer drawer{{.MinYPos = 0, .MaxYPos = 3, .SortingLayerStep = 1, .OrdersPerLayer = 10}};
    std::vector<std::unique_ptr<Element>> elements;
};

TEST_F(LevelDrawerTest, BandsHigherUpDrawBehind) {
    const auto& layers = drawer.Layers();
    // From 0 to 3 in steps of 1, both ends included, makes four bands, which start at 0, -10, -20
    // and -30.
    ASSERT_EQ(layers.size(), 4u);
    for (size_t i = 0; i < layers.size(); ++i) {
        EXPECT_FLOAT_EQ(layers[i].first, float(i));
        EXPECT_EQ(layers[i].second.StartingOrder(), -10 * int(i));
    }
}

// An element goes to the first band whose key lies a band height above it; one above them all
// goes to the topmost band rather than failing.
TEST_F(LevelDrawerTest, AnElementTakesAnOrderOfItsHeightsBand) {
    struct Case {
        float y;
        int low, high;
    };
    // At 0.5 the key must reach 1.5, so band 2 answers with -20 to -11; at 2.5 it would have to
    // reach 3.5, so the topmost band, 3, takes it.
    for (Case c :
         {Case{0.5f, -20, -11}, Case{-2, 0, 9}, Case{1.2f, -30, -21}, Case{2.5f, -30, -21}, Case{40, -30, -21}}) {
        SCOPED_TRACE(c.y);
        Element& element = At(c.y);
        drawer.RegisterElement(element);
        EXPECT_GE(element.order, c.low);
        EXPECT_LE(element.order, c.high);
    }
}

TEST_F(LevelDrawerTest, AFullBandHandsASlotOverAndUnregisteringIsHarmless) {
    std::vector<int> orders;
    for (int i = 0; i < 10; ++i) {
        Element& element = At(-1);
        drawer.RegisterElement(element);
        orders.push_back(element.order);
    }
    std::sort(orders.begin(), orders.end());
    EXPECT_EQ(orders, std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    Element& eleventh = At(-1);
    drawer.RegisterElement(eleventh);
    int outsiders = 0;
    for (auto& element : elements) outsiders += drawer.LayerOf(*element) == nullptr ? 1 : 0;
    // Eleven elements share ten slots, so exactly one is left without a layer; which one is not
    // pinned.
    EXPECT_EQ(outsiders, 1);
    for (auto& element : elements) {
        drawer.UnregisterElement(*element);
        // The second call, and both calls for the element already without a layer, must change
        // nothing.
        drawer.UnregisterElement(*element);
        EXPECT_EQ(drawer.LayerOf(*element), nullptr);
    }
}

TEST(LevelDrawerDataTest, ABandOfNoHeightIsRefused) {
    // With a step of 0 the bands would never climb from 0 to 3.
    EXPECT_THROW(LevelDrawer({.MinYPos = 0, .MaxYPos = 3, .SortingLayerStep = 0, .OrdersPerLayer = 10}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace games::effects
