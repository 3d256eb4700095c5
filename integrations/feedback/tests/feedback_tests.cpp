#include "integrations/feedback/feedback.hpp"
#include "services/device_data/default_device_data.hpp"
#include "services/testing/service_test.hpp"
#include "tools/backend/backend_server.hpp"

namespace integrations {
namespace {

class FeedbackTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        server.Start();
        feedback = engine::New<Feedback>(std::make_shared<services::device_data::DefaultDeviceData>(),
                                         std::make_shared<services::web::Endpoint>(server.Url() + "/feedback"));
    }
    void TearDown() override {
        ServiceTest::TearDown();
        server.Stop();
    }
    backend::BackendServer server;
    engine::Ref<Feedback> feedback;
};

TEST_F(FeedbackTest, AMessageReachesTheBackendAndABlankOneIsRefused) {
    auto blank = Await(feedback->SendMailAsync("p@example.org", "   "));
    EXPECT_EQ(blank->Error(), "Input massage can`t be empty");
    EXPECT_EQ(blank->StatusCode(), 0);
    EXPECT_TRUE(server.Accounts().Feedback().empty());

    EXPECT_EQ(Await(feedback->SendMailAsync("", "Lovely app"))->StatusCode(), 200);
    EXPECT_EQ(Await(feedback->SendMailAsync(std::nullopt, "Again"))->StatusCode(), 200);
    EXPECT_EQ(server.Accounts().Feedback(),
              (std::vector<nlohmann::json>{{{"email", ""}, {"feedback_message", "Lovely app"}},
                                           {{"email", nullptr}, {"feedback_message", "Again"}}}));
    EXPECT_TRUE(Logged("Feedback sent successfully"));
}

}  // namespace
}  // namespace integrations
