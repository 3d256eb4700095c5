// The frame of the developer panels: configurators put their options into the console while
// development mode is on, panel invokers make, show and close panels, and the small views.
#include "engine/container/container.hpp"
#include "engine/data/object_document.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/ui/ui_types.hpp"
#include "engine/window/clipboard.hpp"
#include "ui/development/development_configurator.hpp"
#include "ui/development/development_objects.hpp"
#include "ui/development/development_types.hpp"
#include "ui/development/development_view.hpp"
#include "ui/development/key_value_list.hpp"
#include "ui/development/tests/development_fixture.hpp"

namespace ui::development {
namespace {

using core::development::Development;

// Counts injections and runs apart, so a test can tell that a choice did both and how often.
class CountedFeature final : public IDevelopmentFeature, public IInjectedDevelopmentPart {
public:
    int invoked = 0;
    int constructed = 0;
    void Construct(engine::Container&) override { ++constructed; }
    void Invoke() override { ++invoked; }
};

// A panel with one close button, counting how often a container injected it.
class CountedPanel final : public DevelopmentView, public IInjectedDevelopmentPart {
public:
    // Static, because a panel opened afresh is a new object and could not carry the count itself.
    // It outlives a test too, so SetUp sets it back to zero.
    static inline int made = 0;
    int constructed = 0;
    void Construct(engine::Container&) override { ++constructed; }
};

// Registers a small panel under "Development/Counted", which the invoker reaches by the short name
// "Counted". The container stays empty, since the counting parts ignore what they are given and
// only note that Construct was called.
class DevelopmentFrameTest : public testing::DevelopmentUiTest {
protected:
    void SetUp() override {
        DevelopmentUiTest::SetUp();
        CountedPanel::made = 0;
        container = engine::New<engine::Container>();
        DevelopmentPanels::Register("Development/Counted",
                                    [](engine::Scene& scene, engine::SceneObject* parent) -> DevelopmentView& {
                                        auto& root = scene.CreateObject("CountedPanel", parent);
                                        auto& close = scene.CreateObject("Close", &root);
                                        close.AddComponent<engine::RectTransform>();
                                        auto& button = close.AddComponent<engine::Button>();
                                        auto& panel = root.AddComponent<CountedPanel>();
                                        // The button is handed over before the factory returns, so
                                        // it is in place by the time the invoker shows the panel.
                                        panel.closeButtons.emplace_back(&button);
                                        ++CountedPanel::made;
                                        return panel;
                                    });
    }
    // The options and the container must be set before the Step, because the component registers
    // itself when it starts and may then have to fill the console.
    DevelopmentConfigurator& Configurator(const std::string& name, std::vector<DevelopmentOption> options) {
        auto& object = scenes->ActiveScene().CreateObject(name);
        auto& configurator = object.AddComponent<DevelopmentConfigurator>();
        configurator.developmentOptions = std::move(options);
        configurator.Construct(*container);
        Step();  // it starts, and registers
        return configurator;
    }
    CountedPanel& OpenPanel() {
        // The cast also fails for a panel of another type, so a test goes on only with the panel
        // registered above.
        auto* panel = dynamic_cast<CountedPanel*>(invoker->Panel());
        if (!panel) throw std::runtime_error("no panel");
        return *panel;
    }
    engine::Ref<engine::Container> container;
    std::shared_ptr<PanelInvoker> invoker = std::make_shared<PanelInvoker>("Counted");
};

TEST_F(DevelopmentFrameTest, ConfiguratorsFillTheConsoleOnlyWhileTheModeIsOn) {
    auto first = std::make_shared<CountedFeature>();
    auto onlyInDevelopmentBuilds = std::make_shared<CountedFeature>();
    // The third field marks an option as one for development builds only. Three options are given
    // here and in the next configurator, but two are expected below: "Dev" is left out.
    auto& one =
        Configurator("One", {{"First", "Tools", false, first}, {"Dev", "Tools", true, onlyInDevelopmentBuilds}});
    auto& two = Configurator("Two", {{"Second", "Data", false, std::make_shared<CountedFeature>()}});
    EXPECT_FALSE(console->IsInitialized());
    EXPECT_FALSE(one.IsInitialized());

    // The second round shows that switching off leaves nothing behind: leftovers would make the
    // count larger than two when the mode comes on again.
    for (int round = 0; round < 2; ++round) {
        Development::SetEnabled(true);
        EXPECT_TRUE(one.IsInitialized() && two.IsInitialized());
        ASSERT_EQ(console->Options().size(), 2u);
        EXPECT_EQ(console->Options()[0]->name, "First");
        EXPECT_EQ(console->Options()[1]->category, "Data");
        Development::SetEnabled(false);
        EXPECT_TRUE(console->Options().empty());
        // With the last options gone the console is taken down as well, not left drawn and empty.
        EXPECT_EQ(console->Root(), nullptr);
    }
    // Registering again or initialising again adds nothing.
    Development::SetEnabled(true);
    Development::AddConfigurator(one);
    // Both repeated calls come while the mode is on and the options are already in the console, so
    // the count has to stay at two.
    one.Initialize();
    EXPECT_EQ(console->Options().size(), 2u);
    // Each choice injects the feature, then runs it.
    console->Options()[0]->Choose();
    console->Options()[0]->Choose();
    EXPECT_EQ(first->invoked, 2);
    EXPECT_EQ(first->constructed, 2);
    // A configurator that goes takes its options along and leaves the other's.
    two.Owner().DestroyImmediate();
    ASSERT_EQ(console->Options().size(), 1u);
    EXPECT_NE(console->Root(), nullptr);
}

TEST_F(DevelopmentFrameTest, AConfiguratorWithNoConsoleSaysSo) {
    // The fixture still owns the console, but it can no longer be reached as the installed one,
    // which is how the configurator looks for it.
    DebugConsole::Uninstall();
    auto& one = Configurator("One", {{"First", "Tools", false, std::make_shared<CountedFeature>()}});
    // Development mode is off, so nothing else has initialised it; the direct call is what writes
    // the log line, and it must leave the configurator uninitialised.
    one.Initialize();
    EXPECT_FALSE(one.IsInitialized());
    EXPECT_TRUE(Logged("There is no debug console"));
}

TEST_F(DevelopmentFrameTest, APanelMadeFreshOnEveryOpeningHidesTheConsoleWhileItIsShown) {
    // The invoker serves as the option's feature, so choosing the option injects it and opens its
    // panel. The container travels from the configurator through the invoker to the panel.
    Configurator("One", {{"Panel", "Tools", false, invoker}});
    Development::SetEnabled(true);
    int shown = 0, closed = 0;
    invoker->Shown.Add([&] { ++shown; });
    invoker->Closed.Add([&] { ++closed; });
    for (int opening = 1; opening <= 2; ++opening) {
        console->Options()[0]->Choose();
        auto& panel = OpenPanel();
        EXPECT_TRUE(panel.IsShown());
        // One injection for a new panel, on the second opening too; a panel used again would show
        // two here and leave the number made at one.
        EXPECT_EQ(panel.constructed, 1);
        EXPECT_EQ(CountedPanel::made, opening);
        EXPECT_TRUE(console->IsHidden());
        panel.closeButtons[0]->Clicked.Raise();
        // The console must be back when Raise returns, while the panel is given a Step to go
        // before the invoker is asked for it.
        EXPECT_FALSE(console->IsHidden());
        Step();
        EXPECT_EQ(invoker->Panel(), nullptr);
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(closed, 2);
    invoker->OnCloseClicked();  // the panel is gone: nothing happens
    EXPECT_EQ(closed, 2);
}

TEST_F(DevelopmentFrameTest, APanelKeptOnClosingIsShownAgainWithItsState) {
    // The last argument, false, keeps the panel on closing. Closing then only deactivates its
    // object, and the next Invoke shows the same one without calling the factory. No container is
    // passed, so the invoker has to work without injection.
    PanelInvoker kept("Counted", {}, false);
    kept.Invoke();
    auto* first = kept.Panel();
    ASSERT_NE(first, nullptr);
    first->closeButtons[0]->Clicked.Raise();
    EXPECT_FALSE(first->IsShown());
    EXPECT_FALSE(first->Owner().ActiveSelf());
    // A hidden panel's close button no longer closes anything.
    int closed = 0;
    // Added after the first closing, so the count covers only the click on the hidden panel.
    kept.Closed.Add([&] { ++closed; });
    first->closeButtons[0]->Clicked.Raise();
    EXPECT_EQ(closed, 0);
    kept.Invoke();
    EXPECT_EQ(kept.Panel(), first);
    EXPECT_EQ(CountedPanel::made, 1);
}

TEST_F(DevelopmentFrameTest, AMissingPanelIsLoggedAndRaisesNothing) {
    PanelInvoker missing("Nowhere");
    int shown = 0;
    missing.Shown.Add([&] { ++shown; });
    missing.Invoke();
    // The log gives the full path, made by putting "Development/" before the short name.
    EXPECT_TRUE(Logged("Not found panel at: Development/Nowhere"));
    EXPECT_EQ(shown, 0);
    // A name that already has the prefix is kept as it is and not prefixed twice.
    EXPECT_EQ(PanelInvoker("Development/Counted").Path, "Development/Counted");
}

TEST_F(DevelopmentFrameTest, TheOptionsSwitchOpensAndFoldsItsOptions) {
    auto& root = scenes->ActiveScene().CreateObject("Switch");
    auto& options = scenes->ActiveScene().CreateObject("Options", &root);
    // Makes a button under the switch's root and beside the options object, so folding the options
    // does not hide the buttons with them.
    auto button = [&](const char* name) -> engine::Button& {
        auto& object = scenes->ActiveScene().CreateObject(name, &root);
        object.AddComponent<engine::RectTransform>();
        return object.AddComponent<engine::Button>();
    };
    auto& open = button("Open");
    auto& close = button("Close");
    auto& view = root.AddComponent<SwitchOptionsView>();
    view.Bind(options, open, close);
    // Showing starts folded: the options are off and the button that opens them is on. The two
    // buttons then take turns.
    view.Show();
    EXPECT_FALSE(options.ActiveSelf());
    EXPECT_TRUE(open.Owner().ActiveSelf());
    open.Clicked.Raise();
    EXPECT_TRUE(options.ActiveSelf());
    EXPECT_TRUE(close.Owner().ActiveSelf());
    EXPECT_FALSE(open.Owner().ActiveSelf());
    view.Show();  // showing again folds them
    EXPECT_FALSE(options.ActiveSelf());
}

// Written in a scene, the panels' parts listen to the buttons and inputs they are given as they do
// when code binds them, and the platform's object reads its platform.
TEST_F(DevelopmentFrameTest, AuthoredPartsListenToWhatTheyAreGiven) {
    // Both sets of types are registered before the document is read, because it names plain UI
    // parts beside the panels' own. The options only point to the registry, so it has to live
    // through the loading.
    engine::TypeRegistry registry;
    engine::RegisterUiTypes(registry);
    RegisterDevelopmentTypes(registry);
    engine::SceneDocumentOptions options;
    options.registry = &registry;
    // The paths start at a root object's name, and they lead to children written further down than
    // the component using them. A field that wants a button or an input names the object which
    // carries it.
    auto roots = engine::LoadSceneDocument(scenes->ActiveScene(),
                                           engine::ObjectDocument::ParseYaml(R"(
- name: Switch
  SwitchOptionsView: { optionPanel: /Switch/Options, openSettingsButton: /Switch/Open, closeSettingsButton: /Switch/Close,
                       closeButtons: [/Switch/Done] }
  children:
    - name: Options
    - { name: Open, RectTransform: {}, Button: {} }
    - { name: Close, RectTransform: {}, Button: {} }
    - { name: Done, RectTransform: {}, Button: {} }
- name: Row
  KeyValueView: { key: /Row/Key, value: /Row/Value, copyButton: /Row/Copy }
  children:
    - { name: Key, RectTransform: {}, InputField: {} }
    - { name: Value, RectTransform: {}, InputField: {} }
    - { name: Copy, RectTransform: {}, Button: {} }
- name: OnPhones
  PlatformDependentObject: { platform: IOS }
)",
                                                                             "panel.yaml"),
                                           nullptr, options);
    ASSERT_EQ(roots.size(), 3u);
    // Searches only below the first root, the switch.
    auto button = [&](const char* path) { return roots[0]->Find(path)->GetComponent<engine::Button>(); };
    auto& view = *roots[0]->GetComponent<SwitchOptionsView>();
    int closing = 0;
    view.CloseClicked.Add([&] { ++closing; });
    view.Show();
    button("Open")->Clicked.Raise();
    EXPECT_TRUE(roots[0]->Find("Options")->ActiveSelf());
    EXPECT_FALSE(button("Open")->Owner().ActiveSelf());
    // This button comes from the closeButtons list, not from a field of the switch itself, and it
    // must raise CloseClicked once.
    button("Done")->Clicked.Raise();
    EXPECT_EQ(closing, 1);

    // The value is typed while the key is still empty. Once the key arrives the pair must hold
    // both, so the value typed earlier is not lost.
    roots[1]->Find("Value")->GetComponent<engine::InputField>()->SetText("Pixel");
    roots[1]->Find("Key")->GetComponent<engine::InputField>()->SetText("DeviceModel");
    EXPECT_EQ(roots[1]->GetComponent<KeyValueView>()->Model(), (KeyValueView::Pair{"DeviceModel", "Pixel"}));
    EXPECT_EQ(roots[2]->GetComponent<PlatformDependentObject>()->platform, ObjectPlatform::IOS);
    EXPECT_FALSE(roots[2]->ActiveSelf()) << "the tests run on neither phone";

    // Only the names are looked up; none of these components is made here.
    for (const char* name :
         {"DevelopmentOnly", "DevelopmentStateChanger", "DevelopmentConfigurator", "KeyValueListView",
          "UnlockDevelopmentView", "PasswordView", "UnlockDevelopmentConfigurator"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
}

// The rows are built in code: the list calls rowTemplate for a new row and gets back a view whose
// inputs and button are already bound. The list component belongs to its scene object, so the
// plain pointer is good only until the scenes are torn down.
class KeyValueListTest : public testing::DevelopmentUiTest {
protected:
    void SetUp() override {
        DevelopmentUiTest::SetUp();
        auto& root = scenes->ActiveScene().CreateObject("List");
        list = &root.AddComponent<KeyValueListView>();
        list->rowTemplate = [this](engine::SceneObject& content) -> KeyValueView& {
            auto& scene = scenes->ActiveScene();
            auto& row = scene.CreateObject("Row", &content);
            auto input = [&](const char* name) -> engine::InputField& {
                auto& object = scene.CreateObject(name, &row);
                object.AddComponent<engine::RectTransform>();
                return object.AddComponent<engine::InputField>();
            };
            auto& key = input("Key");
            auto& value = input("Value");
            auto& copy = scene.CreateObject("Copy", &row).AddComponent<engine::Button>();
            auto& view = row.AddComponent<KeyValueView>();
            // Binding comes last, when the two inputs and the button exist.
            view.Bind(key, value, copy);
            return view;
        };
    }
    engine::InputField& Input(size_t row, const char* name) {
        return *list->Row(row).Owner().Find(name)->GetComponent<engine::InputField>();
    }
    KeyValueListView* list = nullptr;
};

TEST_F(KeyValueListTest, AKeyHasOneRowAndTheListReadsBackWhatWasTyped) {
    EXPECT_TRUE(list->Get().empty());
    list->Add("UserIdentifier", "u-1", true, true);
    list->Add("Level", "3", false, false);
    // The key is known, so the first row is updated in place and no third one is made. The flags
    // of this call replace the earlier ones: the key can be edited now and the value cannot.
    list->Add("UserIdentifier", "u-2", false, true);
    ASSERT_EQ(list->Count(), 2u);
    EXPECT_EQ(Input(0, "Value").Text(), "u-2");
    EXPECT_TRUE(Input(0, "Key").Interactable());
    EXPECT_FALSE(Input(0, "Value").Interactable());

    Input(1, "Value").SetText("4");
    // An empty key matches no row, so a blank third row is added for the test to type into.
    list->Add("", "", false, false);
    Input(2, "Key").SetText("Level");  // a second row with the key: the later value counts
    Input(2, "Value").SetText("5");
    // Rows are read from first to last into a map: "Level" is 4 from the second row, then 5 from
    // the third, and 5 stays.
    EXPECT_EQ(list->Get(), (std::map<std::string, std::string>{{"UserIdentifier", "u-2"}, {"Level", "5"}}));
    Input(2, "Key").SetText("");  // an emptied key forgets the row's pair
    EXPECT_EQ(list->Row(2).Model(), KeyValueView::Pair{});
    // The third row still has 5 in its value field, but without a key it is skipped, so the second
    // row's 4 counts again.
    EXPECT_EQ(list->Get().at("Level"), "4");

    // An unknown key changes nothing. Removing "Level" takes the second row, and the count is
    // still two because the row with the emptied key remains.
    list->Remove("Unknown");
    list->Remove("Level");
    EXPECT_EQ(list->Count(), 2u);
    list->RemoveLast();
    EXPECT_EQ(list->Count(), 1u);
    list->RemoveAll();
    // The list is already empty here, and taking the last row must then do nothing.
    list->RemoveLast();
    EXPECT_EQ(list->Count(), 0u);
}

TEST_F(KeyValueListTest, TheCopyButtonCopiesKeyAndValue) {
    list->Add("DeviceModel", "Pixel", true, true);
    list->Row(0).Owner().Find("Copy")->GetComponent<engine::Button>()->Clicked.Raise();
    // The copied text is checked through the log line, with key and value joined by a colon and a
    // space.
    EXPECT_TRUE(Logged("Data copied to buffer: 'DeviceModel: Pixel'"));
}

}  // namespace
}  // namespace ui::development
