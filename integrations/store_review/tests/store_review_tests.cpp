#include "integrations/store_review/in_app_review.hpp"
#include "services/testing/service_test.hpp"

namespace integrations {
namespace {

class StoreReviewTest : public services::testing::ServiceTest {
protected:
    void TearDown() override {
        InAppReview::Reset();
        SystemVolumeController::Reset();
        ServiceTest::TearDown();
    }
};

TEST_F(StoreReviewTest, TheOutcomeReachesTheLatestCallbackInALaterFrame) {
    InAppReview::SetAnswersAtOnce(false);
    std::vector<std::string> got;
    InAppReview::RequestReview([&](bool, const std::string&) { got.push_back("first"); });
    InAppReview::RequestReview(
        [&](bool ok, const std::string& error) { got.push_back(ok ? "second ok" : "second " + error); });
    InAppReview::CompleteFlow(false, "quota");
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

TEST_F(StoreReviewTest, QuietVolumesReadAsSilence) {
    const std::vector<std::tuple<int, int, float>> cases = {
        {1, 15, 1.0f / 15}, {0, 15, 0}, {1, 20, 0}, {15, 15, 1}, {3, 0, 0}};
    SystemVolumeController volume;
    for (auto [level, maximum, expected] : cases) {
        SystemVolumeController::SetDeviceVolume(level, maximum);
        EXPECT_FLOAT_EQ(volume.Volume(), expected) << level << "/" << maximum;
    }
}

}  // namespace
}  // namespace integrations
