// Handlers a template adds with one installer each: clicks that fire the menu's named triggers, and
// a layout laid out as soon as the template's container has started.
#include "engine/ui/rect_transform.hpp"
#include "flows/bridge/bridge_host.hpp"
#include "flows/screens/force_layout_rebuild_handler.hpp"
#include "flows/screens/trigger_screen_invoker_handler.hpp"
#include "screens_fixture.hpp"

namespace flows::screens::testing {
namespace {

// Keeps each call in two parallel lists: as readable text, such as "parents from flow" or just the
// key when the data is null, and as the data pointer itself, so that a test can check whether two
// calls shared one object.
class RecordedTriggers final : public ui::invokers::ITriggerScreenInvoker {
public:
    void Invoke(const std::string& triggerKey, const ui::core::ScreenDataPtr& screenData) override {
        invoked.push_back(triggerKey + (screenData ? " from " + screenData->From() : std::string()));
        data.push_back(screenData);
    }
    bool CanInvoke(const std::string&) override { return true; }
    std::vector<std::string> invoked;
    std::vector<ui::core::ScreenDataPtr> data;
};

// Click raises the event without asking IsEnabled, so tests reach the listeners directly.
class TappableView final : public engine::Component, public IClickableView {
public:
    bool IsEnabled() const override { return Owner().ActiveSelf(); }
    void SetIsEnabled(bool value) override { Owner().SetActive(value); }
    void Click() { Clicked.Raise(*this); }
};

struct TemplateOpened {};
class TemplateHost final : public BridgeHost<TemplateOpened> {};

TEST_F(ScreensTest, ClicksFireTheirTriggersInOrderUntilTheTemplateIsGone) {
    auto triggers = std::make_shared<RecordedTriggers>();
    engine::SceneObject& root = scenes->ActiveScene().CreateObject("Flow");
    auto& context = root.AddComponent<engine::ObjectContext>();
    engine::Container menu;
    menu.Bind<std::shared_ptr<ui::invokers::ITriggerScreenInvoker>>().FromInstance(
        std::shared_ptr<ui::invokers::ITriggerScreenInvoker>(triggers));
    // The invoker is bound in a parent container, as the template itself does not provide one. The
    // parent has to be set before InitializeAsync, which creates the handler that needs it.
    context.SetParentContainer(menu);
    auto& host = root.AddComponent<TemplateHost>();
    // Kept by the test: a view that outlives the template.
    engine::SceneObject& outside = scenes->ActiveScene().CreateObject("Settings");
    auto& settings = outside.AddComponent<TappableView>();
    auto& unnamed = scenes->ActiveScene().CreateObject("Unnamed", &root).AddComponent<TappableView>();
    auto installer = std::make_shared<TriggerScreenInvokerHandlerInstaller>();
    // Two entries share one view and fire in list order; the third has no trigger name and is
    // passed by.
    installer->_triggerData = {TriggerData{ComponentInterfaceReference<IClickableView>(settings), "open_settings", ""},
                               TriggerData{ComponentInterfaceReference<IClickableView>(settings), "parents", "flow"},
                               TriggerData{ComponentInterfaceReference<IClickableView>(unnamed), "", "flow"}};
    // IsValid is stricter than installing: the nameless entry makes it false, while
    // InstallBindings throws only for an empty list, so the flow below still starts.
    EXPECT_FALSE(TriggerScreenInvokerHandlerInstaller::IsValid(installer->_triggerData));
    host.Installers = {installer};
    host.InitializeAsync(TemplateOpened{}).Forget();

    settings.Click();
    settings.Click();
    unnamed.Click();
    EXPECT_EQ(triggers->invoked,
              (std::vector<std::string>{"open_settings", "parents from flow", "open_settings", "parents from flow"}));
    // A click on the shared view adds two calls, so indices 1 and 3 are the "parents" calls of the
    // first and second click.
    EXPECT_EQ(triggers->data[1], triggers->data[3]);  // one data object for every click of an entry

    root.Destroy();
    // The step lets the destruction run its course. The view clicked next still exists, so the
    // count stays at 4 only if the handler has removed its listeners.
    runtime->Step(1.0f / 60);
    settings.Click();
    EXPECT_EQ(triggers->invoked.size(), 4u);

    auto empty = std::make_shared<TriggerScreenInvokerHandlerInstaller>();
    engine::Container container;
    // An empty list is refused before anything is bound, so a bare container is enough here.
    EXPECT_THROW(empty->Install(container), std::invalid_argument);
}

TEST_F(ScreensTest, ATemplatesLayoutIsLaidOutWhenItsContainerStarts) {
    engine::SceneObject& root = scenes->ActiveScene().CreateObject("Flow");
    root.AddComponent<engine::ObjectContext>();
    auto& host = root.AddComponent<TemplateHost>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.Fit({640, 360});
    engine::SceneObject& row = scenes->ActiveScene().CreateObject("Row", &root);
    row.AddComponent<engine::RectTransform>().SetSizeDelta({300, 100});
    auto& group = row.AddComponent<engine::HorizontalLayoutGroup>();
    group.spacing = 20;
    std::vector<engine::RectTransform*> cells;
    for (int i = 0; i < 2; ++i) {
        auto& cell = scenes->ActiveScene().CreateObject("Cell", &row).AddComponent<engine::RectTransform>();
        cell.SetSizeDelta({50, 50});
        cells.push_back(&cell);
    }
    auto installer = std::make_shared<ForceLayoutRebuildHandlerInstaller>();
    installer->_rootCanvas = engine::Handle<engine::Canvas>(&canvas);
    installer->Validate(root);  // an empty list is valid: nothing to refresh
    EXPECT_TRUE(installer->_layoutGroups.empty());
    // Refresh is what collects the layout groups: the list was empty after Validate and now holds
    // the one row.
    installer->Refresh();
    ASSERT_EQ(installer->_layoutGroups.size(), 1u);
    host.Installers = {installer};
    // After an ordinary frame the cells still share one position, so the difference seen below
    // comes from initializing the template.
    runtime->Step(1.0f / 60);
    EXPECT_EQ(cells[0]->AnchoredPosition(), cells[1]->AnchoredPosition());
    // Result is read without stepping a frame, which shows that the layout is rebuilt during
    // initialization and not on a later frame.
    host.InitializeAsync(TemplateOpened{}).Result();
    EXPECT_NE(cells[0]->AnchoredPosition().x, cells[1]->AnchoredPosition().x);  // laid out in a row at once

    auto noCanvas = std::make_shared<ForceLayoutRebuildHandlerInstaller>();
    engine::Container container;
    // The canvas is required: with neither canvas nor groups set, Install throws.
    EXPECT_THROW(noCanvas->Install(container), std::invalid_argument);
}

}  // namespace
}  // namespace flows::screens::testing
