/*
 * Tests that a review outcome reaches the right callback at the right time and that volume
 * readings go through a single persistent plugin. Both parts keep static state, which the tests
 * set and TearDown puts back. Step moves the runtime on, which lets queued callbacks run.
 */
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "integrations/store_review/in_app_review.hpp"
#include "integrations/store_review/system_volume.hpp"
#include "services/testing/service_test.hpp"

namespace integrations {
namespace {

class StoreReviewTest : public services::testing::ServiceTest {
protected:
    void TearDown() override {
        InAppReview::Reset();
        SystemVolumeForAndroid::Reset();
        ServiceTest::TearDown();
    }
};

TEST_F(StoreReviewTest, TheOutcomeReachesTheLatestCallbackInALaterFrame) {
    // With automatic answers on, each request would queue an outcome of its own besides the one
    // given below.
    InAppReview::SetAnswersAtOnce(false);
    std::vector<std::string> got;
    InAppReview::RequestReview([&](bool, const std::string&) { got.push_back("first"); });
    InAppReview::RequestReview(
        [&](bool ok, const std::string& error) { got.push_back(ok ? "second ok" : "second " + error); });
    InAppReview::CompleteFlow(false, "quota");
    // Completing only queues the call; nothing arrives until Step.
    EXPECT_TRUE(got.empty());
    Step();
    EXPECT_EQ(got, std::vector<std::string>{"second quota"});
    EXPECT_TRUE(std::filesystem::exists(folder / "outbox" / "store_review.jsonl"));

    InAppReview::SetAnswersAtOnce(true);
    InAppReview::SetOutcome(true);
    InAppReview::RequestReview([&](bool ok, const std::string&) { got.push_back(ok ? "third ok" : "third"); });
    Step();
    EXPECT_EQ(got.back(), "third ok");
}

TEST_F(StoreReviewTest, QuietVolumesReadAsSilenceThroughOnePluginKeptAcrossScenes) {
    engine::SceneManager scenes(*runtime);
    // 1 of 20 is 0.05, under the silence threshold of 0.055, and a maximum of 0 reads as 0 instead
    // of dividing.
    const std::vector<std::tuple<int, int, float>> cases = {
        {1, 15, 1.0f / 15}, {0, 15, 0}, {1, 20, 0}, {15, 15, 1}, {3, 0, 0}};
    SystemVolumeController volume;
    for (auto [level, maximum, expected] : cases) {
        SystemVolumeForAndroid::SetMediaStream(level, maximum);
        EXPECT_FLOAT_EQ(volume.Volume(), expected) << level << "/" << maximum;
    }
    auto plugins = scenes.PersistentScene().FindObjectsOfType<SystemVolumePlugin>();
    ASSERT_EQ(plugins.size(), 1u);
    EXPECT_EQ(plugins[0]->Owner().Name(), "SystemVolumePlugin");
    // A second controller finds the same plugin; one whose plugin is gone makes a new one.
    SystemVolumeController other;
    // The last case left the stream at 3 of 0, hence 0.
    EXPECT_FLOAT_EQ(other.Volume(), 0);
    EXPECT_EQ(scenes.PersistentScene().FindObjectsOfType<SystemVolumePlugin>().size(), 1u);
    // Leaves the first controller with a dead handle; its next reading, 9 of 15, must come from a
    // fresh plugin, and the count goes back to one.
    plugins[0]->Owner().DestroyImmediate();
    SystemVolumeForAndroid::SetMediaStream(9, 15);
    EXPECT_FLOAT_EQ(volume.Volume(), 0.6f);
    EXPECT_EQ(scenes.PersistentScene().FindObjectsOfType<SystemVolumePlugin>().size(), 1u);
}

}  // namespace
}  // namespace integrations
