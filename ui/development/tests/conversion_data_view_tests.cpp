// The conversion data panel: the stored attribution data, and a custom text stored in its place.
#include "engine/container/container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "services/device_data/default_device_data.hpp"
#include "ui/development/conversion_data_view.hpp"
#include "ui/development/tests/development_fixture.hpp"

namespace ui::development {
namespace {

using integrations::AppsFlyerCallbacksHandler;

// Checks what the panel's input shows against the text kept by the handler's static store. The
// endpoints are made in SetUp because Open binds them into the container; a test that wants
// attribution data must initialise them before it calls Open.
class ConversionDataTest : public testing::DevelopmentUiTest {
protected:
    void SetUp() override {
        DevelopmentUiTest::SetUp();
        endpoints = std::make_shared<integrations::AppsFlyerEndpoints>(
            std::make_shared<integrations::AppsFlyerBridge>(),
            std::make_shared<services::device_data::DefaultDeviceData>());
    }
    void TearDown() override {
        // The test's own reference goes first and the base fixture last, the reverse of SetUp.
        endpoints.reset();
        DevelopmentUiTest::TearDown();
    }
    ConversionDataDevelopmentView& Open() {
        container = engine::New<engine::Container>();
        container->Bind<std::shared_ptr<integrations::AppsFlyerEndpoints>>().FromInstance(endpoints);
        // Registering comes before Invoke, which looks the panel up by its name, and so does
        // passing the container, from which the new panel gets the endpoints. The Step after gives
        // the panel a frame before a test reads it.
        ConversionDataDevelopmentView::Register(SharedFonts(), [this] { return screen; });
        invoker.ConstructService(*container);
        invoker.Invoke();
        Step();
        return *dynamic_cast<ConversionDataDevelopmentView*>(invoker.Panel());
    }

    std::shared_ptr<integrations::AppsFlyerEndpoints> endpoints;
    engine::Ref<engine::Container> container;
    PanelInvoker invoker{"ConversionData"};
};

TEST_F(ConversionDataTest, WithoutTheAttributionThePanelSaysSo) {
    auto& panel = Open();
    EXPECT_EQ(panel.input.Get().Text(), ConversionDataDevelopmentView::NotFound);
}

// An empty input stores two quotes, which shows as "Empty" as no data does.
TEST_F(ConversionDataTest, ATypedTextIsStoredAsTheDataReceivedAndAnEmptyOneShowsEmpty) {
    endpoints->Initialize("dev-key", "app-id", false);
    auto& panel = Open();
    // The desktop's attribution answers the start with an organic install.
    EXPECT_EQ(panel.input.Get().Text(), AppsFlyerCallbacksHandler::StoredConversionData().value_or("Empty"));
    panel.input.Get().SetText(R"({"media_source":"test"})");
    // No Step follows, so the storing, the log line and the redrawn input must be done when Raise
    // returns.
    panel.setButton.Get().Clicked.Raise();
    EXPECT_EQ(AppsFlyerCallbacksHandler::StoredConversionData(), R"({"media_source":"test"})");
    EXPECT_EQ(panel.input.Get().Text(), R"({"media_source":"test"})");
    EXPECT_TRUE(Logged("onCustomConversionDataReceived: "));
    panel.input.Get().SetText("");
    panel.setButton.Get().Clicked.Raise();
    // The stored text is two characters long, not an empty string and not a missing value; only
    // the input turns it into "Empty".
    EXPECT_EQ(AppsFlyerCallbacksHandler::StoredConversionData(), "\"\"");
    EXPECT_EQ(panel.input.Get().Text(), "Empty");
}

}  // namespace
}  // namespace ui::development
