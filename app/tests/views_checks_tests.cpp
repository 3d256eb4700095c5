// The consistency checks from the debug console build every view that the shipped settings name
// from the pack, and release them again.
#include "app/testing/app_touch_test.hpp"
#include "screens/config_checks/config_checks.hpp"
#include "ui/development/development_configurator.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

class ViewsChecksAppTest : public testing::AppTouchTest {
protected:
    static ui::development::DevelopmentConfigurator& Configurator() {
        auto* tools = engine::SceneManager::Current().PersistentScene().Find("DevelopmentTools");
        if (!tools) throw std::logic_error("no developer options");
        return tools->RequireComponent<ui::development::DevelopmentConfigurator>();
    }
};

TEST_F(ViewsChecksAppTest, TheConsolesRunBuildsEveryViewOfTheShippedSettings) {
    Launch(5);
    Steps(4);
    auto& tools = Configurator();
    tools.Initialize();
    std::function<void()> run;
    for (const auto& option : tools.OptionsDefinitions())
        if (option->name == "Configs tests") run = option->action;
    ASSERT_TRUE(run) << "the console offers no configuration checks";

    std::shared_ptr<screens::config_checks::ConfigsTestsInvoker> checks;
    for (const auto& option : tools.developmentOptions)
        if (option.Name == "Configs tests")
            checks = std::dynamic_pointer_cast<screens::config_checks::ConfigsTestsInvoker>(option.Feature);
    ASSERT_TRUE(checks);
    run();

    std::vector<std::string> views;
    for (const auto& failure : checks->Report().Failures())
        if (failure.check.find("Container") != std::string::npos)
            views.push_back(failure.source + " " + failure.check + ": " + failure.message);
    EXPECT_EQ(views, std::vector<std::string>{}) << "every view id of the shipped settings is built";
    // The views made from the pack's templates stand under the checks' root until the frame ends.
    auto* root = engine::SceneManager::Current().PersistentScene().Find("DevelopmentTools/ConfigsViewsChecks");
    ASSERT_TRUE(root);
    EXPECT_GT(root->Children().size(), 60u) << "the pages, account screens and game selection were built";
    for (const auto& view : root->Children()) EXPECT_TRUE(view->IsDestroyQueued()) << view->Name() << " was kept";
}

}  // namespace
}  // namespace app
