// The prize's sparkles, loaded as the scene writes them.

#include "engine/data/object_document.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "games/underwater_treasures/prize_shine.hpp"

namespace games::underwater_treasures::testing {
namespace {

// Equal minimal and maximal scales take the chance out of the pop size: each sparkle grows to
// exactly 0.8. They start at scale 0, as HideShine leaves them.
constexpr const char* Prize = R"(
- name: Prize
  PrizeShine: { minimalScale: 0.8, maximalScale: 0.8, shineParts: [/Prize/Shine0, /Prize/Shine1, /Prize/Shine2] }
  children:
    - { name: Shine0, scale: 0 }
    - { name: Shine1, scale: 0 }
    - { name: Shine2, scale: 0 }
)";

class PrizeShineTest : public engine::testing::TweenSceneTest {
protected:
    // Ten steps make up one pop of 0.1 s.
    static constexpr float Step = 1.0f / 100;

    void SetUp() override {
        TweenSceneTest::SetUp();
        auto roots = engine::LoadSceneDocument(scenes->ActiveScene(), engine::ObjectDocument::ParseYaml(Prize));
        shine = roots.at(0)->GetComponent<PrizeShine>();
        for (const auto& child : roots[0]->Children()) parts.push_back(&child->GetTransform());
    }
    float Size(size_t part) const { return parts.at(part)->LocalScale().x; }

    PrizeShine* shine = nullptr;
    std::vector<engine::Transform*> parts;
};

// The pops run from 0 to 0.1 s, 0.1 to 0.2 s and 0.2 to 0.3 s, and the pulses start at 0.2 s.
TEST_F(PrizeShineTest, TheSparklesPopInTurnAndAllPulseFromTheLastPopOnUntilHidden) {
    ASSERT_NE(shine, nullptr);
    ASSERT_EQ(parts.size(), 3u);
    shine->ShowShine();
    RunFor(0.1f, Step);
    EXPECT_NEAR(Size(0), 0.8f, 1e-4f);
    EXPECT_EQ(Size(1), 0);
    RunFor(0.1f, Step);
    EXPECT_NEAR(Size(1), 0.8f, 1e-4f);
    EXPECT_NEAR(Size(0), 0.8f, 1e-4f) << "no pulse before the last pop";
    // The last pop and every pulse start together.
    RunFor(0.05f, Step);
    // At 0.25 s the pulses are 0.05 s old. The third sparkle is left out here, as its pop is still
    // running.
    EXPECT_GT(Size(0), 0.8f + 1e-3f);
    EXPECT_GT(Size(1), 0.8f + 1e-3f);
    // The pulses swing between the popped size and a third more, and never end.
    float least = 2, most = 0;
    // 800 steps are 8 s, at least three full swings even of the slowest pulse, which takes 2.5 s.
    // The third sparkle's pop lasts into the first steps, so the lower bound holds only if its
    // pulse writes the scale after the pop does.
    for (int step = 0; step < 800; ++step) {
        RunFor(Step, Step);
        for (size_t part = 0; part < 3; ++part) {
            least = std::min(least, Size(part));
            most = std::max(most, Size(part));
        }
    }
    EXPECT_GE(least, 0.8f - 1e-4f);
    // The peak is 1.04; the tolerance allows for steps that miss the exact turning point.
    EXPECT_NEAR(most, 0.8f * 1.3f, 0.01f);
    EXPECT_LT(least, 0.82f) << "each pulse comes back down";
    EXPECT_TRUE(shine->IsShining());

    // Deactivating the owner reaches HideShine through OnDisabled.
    shine->Owner().SetActive(false);
    EXPECT_FALSE(shine->IsShining());
    for (size_t part = 0; part < 3; ++part) EXPECT_EQ(parts[part]->LocalScale(), glm::vec3(0));
    RunFor(0.5f, Step);
    EXPECT_EQ(Size(0), 0) << "the pulses died with the shine";
}

}  // namespace
}  // namespace games::underwater_treasures::testing
