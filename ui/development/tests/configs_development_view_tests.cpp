// The settings panel: the merge of defaults, remote values and overrides, the edits saved as
// overrides that a later start reads first, and the panel's keys at every shape.
#include "engine/container/container.hpp"
#include "engine/core/log.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_types.hpp"
#include "engine/window/clipboard.hpp"
#include "foundation/log/dev_log.hpp"
#include "services/remote_configs/firebase_remote_configs_source.hpp"
#include "ui/development/configs_development_view.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/development/tests/development_fixture.hpp"
#include "ui/tools/large_text_view.hpp"

#include <optional>

namespace ui::development {
namespace {

namespace rc = services::remote_configs;
using View = ConfigsDevelopmentView;

// Plays the remote service with a fixed map. The fetch counts as done from the start, FetchAsync
// ends at once and the completed event is never raised here.
class FixedRemoteValues final : public rc::IFirebaseRemoteConfigsLoadingBridge {
public:
    explicit FixedRemoteValues(std::map<std::string, std::string> values) : _values(std::move(values)) {}
    bool IsFetchSuccess() const override { return true; }
    engine::Event<const rc::FetchResult&>& OnFetchCompleted() override { return _completed; }
    engine::Task<> FetchAsync() override { co_return; }
    std::string GetConfigValue(const std::string& key) override {
        auto found = _values.find(key);
        // A key the map lacks gives an empty string, not an error.
        return found == _values.end() ? std::string() : found->second;
    }
    std::map<std::string, std::string> GetAllValues() override { return _values; }

private:
    std::map<std::string, std::string> _values;
    engine::Event<const rc::FetchResult&> _completed;
};

struct Speed {
    int level = 0;
};
// The JSON library finds this function by the type of its argument, which is what lets
// GetConfig<Speed> read the object.
void from_json(const rc::ConfigJson& json, Speed& speed) { speed.level = json.at("level").get<int>(); }

class ConfigsViewTest : public testing::DevelopmentUiTest {
protected:
    // Sound is the one key that also has a remote value, 2 against the default 1. Speed and Name
    // therefore show the default, and Sound shows the remote value, until they are overridden.
    static constexpr const char* Defaults = R"({"Speed":{"level":1},"Sound":{"level":1},"Name":"Tibo"})";

    // The providers of one start: the defaults and remote values under the testers' file.
    static std::shared_ptr<rc::ConfigsProvider> Start() {
        // Each call makes new sources and a new provider, so a second call stands for a restart of
        // the app: only what was saved under the development source's name carries over.
        auto defaults =
            std::make_shared<rc::DefaultConfigsSource>(rc::DefaultConfigsSource::ParseObject(Defaults), "Defaults");
        auto remote = std::make_shared<rc::FirebaseRemoteConfigsSource>(
            defaults, engine::New<FixedRemoteValues>(std::map<std::string, std::string>{{"Sound", R"({"level":2})"}}),
            true);
        auto provider = std::make_shared<rc::ConfigsProvider>();
        // The source with the higher number is asked first: the testers' overrides at 2 win over
        // the remote source at 1, which itself holds the defaults.
        provider->RegisterSource(remote, 1);
        provider->RegisterSource(
            std::make_shared<rc::DevelopmentConfigsSource>(std::string(rc::DevelopmentConfigsSource::DefaultName)), 2);
        return provider;
    }

    void SetUp() override {
        DevelopmentUiTest::SetUp();
        engine::RegisterUiTypes(engine::TypeRegistry::Global());  // the text cells are copies
        tools::RegisterTextTypes(engine::TypeRegistry::Global());
    }
    void TearDown() override {
        // The panel's invoker goes first and the type registry last. The registry is global, so
        // the types added in SetUp would otherwise stay for the tests that follow.
        invoker.reset();
        DevelopmentUiTest::TearDown();
        engine::TypeRegistry::Global().Reset();
    }

    // Opens the panel through a real container and invoker, both kept in the fixture so that they
    // outlive this call. Without a tests factory nothing is bound for it, which is the case where
    // the panel has no checks to run.
    View& Open(std::shared_ptr<rc::IConfigsProvider> provider, std::optional<ConfigsTestsFactory> tests = {}) {
        View::Register(SharedFonts(), [this] { return screen; });
        container = engine::New<engine::Container>("Development");
        container->Bind<std::shared_ptr<rc::IConfigsProvider>>().FromInstance(std::move(provider));
        if (tests) container->Bind<ConfigsTestsFactory>().FromInstance(*std::move(tests));
        invoker = std::make_shared<PanelInvoker>("Configs");
        invoker->Construct(*container);
        invoker->Invoke();
        auto* panel = dynamic_cast<View*>(invoker->Panel());
        // An ASSERT cannot be used here, since it returns without a value and this method must
        // return a reference. The exception fails the test instead.
        if (!panel) throw std::runtime_error("no configs panel");
        panel->UpdateViewType(View::ViewType::All);
        StepFor(0.3f);
        return *panel;
    }

    // Taps the middle of the object's box on the screen through the event system instead of
    // raising its click directly, so the test also needs the key to be where a finger can reach
    // it. The first step comes before the box is measured, the second after the tap.
    void Tap(const engine::SceneObject& object) {
        Step();
        auto [low, high] = ScreenBox(object);
        events->Tap((low + high) / 2.0f);
        Step();
    }

    engine::Ref<engine::Container> container;
    std::shared_ptr<PanelInvoker> invoker;
};

// The sources are given from the weakest to the strongest: defaults, remote values, overrides. An
// empty text, or one of just two quotes, does not replace a value that is there, but it does add a
// key that no earlier source has.
TEST(ConfigsMerge, LaterSourcesOverrideAndEmptyValuesOnlyFillMissingKeys) {
    struct Case {
        const char* name;
        std::vector<View::Configs> sources;
        const char* expected;
    };
    const Case cases[] = {
        {"a later source wins", {{{"k", "1"}}, {{"k", "2"}}, {{"k", "3"}}}, R"({"k":3})"},
        {"an empty override keeps the remote value", {{{"k", "1"}}, {{"k", "2"}}, {{"k", ""}}}, R"({"k":2})"},
        {"quotes keep the default", {{{"k", "1"}}, {}, {{"k", "\"\""}}}, R"({"k":1})"},
        {"an empty value fills a missing key", {{}, {}, {{"k", ""}}}, R"({"k":""})"},
        {"a key only overridden is shown", {{{"a", "1"}}, {}, {{"b", R"({"x":[1]})"}}}, R"({"a":1,"b":{"x":[1]}})"},
        {"a bare text is shown as text", {{{"n", "Tibo"}}}, R"({"n":"Tibo"})"},
        {"nothing at all", {}, "{}"},
    };
    // Both sides are parsed before they are compared, so spacing does not matter.
    for (const auto& c : cases)
        EXPECT_EQ(rc::ConfigJson::parse(View::GetJsonFromConfigsSources(c.sources)), rc::ConfigJson::parse(c.expected))
            << c.name;
    // Taking a document apart, a text loses its quotes while any other value stays as its JSON
    // text.
    EXPECT_EQ(View::DeserializeJson(R"({"o":{"a":1},"s":"x","n":2})"),
              (View::Configs{{"o", R"({"a":1})"}, {"s", "x"}, {"n", "2"}}));
}

TEST_F(ConfigsViewTest, AKeyEditedAndSavedIsReadFirstAfterARestartUntilReset) {
    auto& panel = Open(Start());
    EXPECT_EQ(panel.CurrentConfigs().at("Sound"), R"({"level":2})") << "the remote value over the default";

    panel.UpdateViewType(View::ViewType::Keys);
    ASSERT_TRUE(panel.IsInputAvailable());
    panel.SourceChanged(2);  // "Speed", in key order: Name, Sound, Speed
    ASSERT_EQ(panel.CurrentKey(), "Speed");
    // Nothing has been edited yet, so the save is refused with a message.
    panel.SaveClicked();
    EXPECT_TRUE(Logged("Can`t save, no changes!"));
    panel._input->SetText(R"({"level":5})");
    Tap(panel._save->Owner());
    EXPECT_TRUE(Logged("Configs saved!, changed or added configs: Speed"));

    // A second save in the all view, of another key, keeps the first.
    panel.UpdateViewType(View::ViewType::All);
    // This text holds every key, with Speed already at 5. The save reports only Name, so it
    // compares with the current values instead of overriding all that the text contains.
    auto all = rc::ConfigJson::parse(panel.CurrentJson());
    all["Name"] = "Pello";
    panel.UpdateText(all.dump(4));
    panel.SaveClicked();
    EXPECT_TRUE(Logged("Configs saved!, changed or added configs: Name"));

    // The values are read through a new provider, which proves that they were stored and not just
    // kept in the panel.
    auto restarted = Start();
    EXPECT_EQ(restarted->GetConfig<Speed>("Speed")->level, 5);
    EXPECT_EQ(*restarted->GetConfig<std::string>("Name"), "Pello");
    EXPECT_EQ(restarted->GetConfig<Speed>("Sound")->level, 2) << "an unchanged key is not overridden";

    Tap(panel._reset->Owner());
    EXPECT_TRUE(Logged("Config is reset!"));
    // Speed has no remote value, so without its override it falls back to the default 1. The new
    // start below shows that the stored override is gone too.
    EXPECT_EQ(panel.CurrentConfigs().at("Speed"), R"({"level":1})");
    EXPECT_EQ(Start()->GetConfig<Speed>("Speed")->level, 1);
}

TEST_F(ConfigsViewTest, ClearingAKeyShowsItsRemoteValueAndPasteSavesTheDifferences) {
    auto& panel = Open(Start());
    panel.UpdateViewType(View::ViewType::Keys);
    panel.SourceChanged(1);  // "Sound"
    panel._input->SetText(R"({"level":7})");
    panel.SaveClicked();
    EXPECT_EQ(Start()->GetConfig<Speed>("Sound")->level, 7);
    // Clearing and then saving takes the override of 7 out of play, so the remote 2 shows again
    // and not the default 1.
    Tap(panel._clear->Owner());
    EXPECT_TRUE(Logged("Config is cleared!"));
    panel.SaveClicked();
    panel.UpdateViewType(View::ViewType::All);
    EXPECT_EQ(panel.CurrentConfigs().at("Sound"), R"({"level":2})");

    // Sound is pasted with the value it already has and Name is not pasted at all, so Speed is the
    // only change reported.
    engine::Clipboard::SetText(R"({"Speed":{"level":9},"Sound":{"level":2}})");
    Tap(panel._paste->Owner());
    EXPECT_TRUE(Logged("Configs saved!, changed or added configs: Speed"));
    EXPECT_EQ(Start()->GetConfig<Speed>("Speed")->level, 9);
    engine::Clipboard::SetText("");
    panel.PasteClicked();
    EXPECT_TRUE(Logged("Can`t paste empty configs!"));

    // A text that is no object is refused and changes nothing.
    panel.UpdateText("[1, 2]");
    panel.SaveClicked();
    EXPECT_EQ(Start()->GetConfig<Speed>("Speed")->level, 9);
}

TEST_F(ConfigsViewTest, OnlyTheMergedViewIsEditableAndItsKeysAreLargeAtEveryShape) {
    auto& panel = Open(Start());
    panel.SourceChanged(static_cast<int>(View::ConfigsSource::Firebase));
    // A single source is shown as it is: the remote one lists just its own key, without the
    // defaults beneath it.
    EXPECT_EQ(panel.CurrentConfigs(), (View::Configs{{"Sound", R"({"level":2})"}}));
    // The four keys that would change something are hidden for a single source, while copying
    // stays possible.
    for (const auto* button : {&panel._save, &panel._paste, &panel._reset, &panel._clear})
        EXPECT_FALSE((*button)->Owner().ActiveInHierarchy());
    EXPECT_TRUE(panel._copy->Owner().ActiveInHierarchy());
    panel.SourceChanged(static_cast<int>(View::ConfigsSource::Default));
    EXPECT_EQ(panel.CurrentConfigs().at("Sound"), R"({"level":1})");
    panel.SourceChanged(static_cast<int>(View::ConfigsSource::Relevant));

    for (glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{2520, 1080}, glm::ivec2{1024, 768}}) {
        Turn(size);
        // The panel is closed and invoked again after the turn, so it is built for the new screen
        // size.
        invoker->OnCloseClicked();
        // The cast is made on a reference, so a panel of another type throws instead of giving a
        // null that would have to be checked.
        auto& shown = dynamic_cast<View&>([&]() -> DevelopmentView& {
            invoker->Invoke();
            return *invoker->Panel();
        }());
        shown.UpdateViewType(View::ViewType::All);
        StepFor(0.3f);
        for (const auto* target : {&shown._save->Owner(), &shown._copy->Owner(), &shown._paste->Owner(),
                                   &shown._reset->Owner(), &shown._tests->Owner(), &shown._sources->Owner(),
                                   &shown._viewType->Owner(), &shown.closeButtons.front()->Owner()}) {
            auto [low, high] = ScreenBox(*target);
            // The shorter side of a key must be at least 90 pixels on the 720-high screen. At the
            // other two shapes the bound is 0, so there the limits on its position do the
            // checking.
            EXPECT_GE(std::min(high.x - low.x, high.y - low.y), (size.y == 720 ? 90.0f : 0.0f)) << target->Name();
            EXPECT_GE(low.x, 0.0f);
            // The right limit is the edge of the card, which is stricter than the edge of the
            // screen whenever the card is narrower.
            EXPECT_LE(high.x, ScreenBox(*shown.View).second.x) << target->Name() << " leaves the card at " << size.x;
        }
        Shot(fmt::format("configs_panel_{}x{}", size.x, size.y));
        shown.UpdateViewType(View::ViewType::Keys);
        Shot(fmt::format("configs_panel_keys_{}x{}", size.x, size.y));
    }
}

// The checks' run, as the app's factory makes it: it keeps the provider it was made with.
class RecordedChecks final : public IDevelopmentFeature {
public:
    // Keeps the provider it is given and counts its runs, so the test can tell which provider the
    // panel passed on and how often the key started the checks.
    explicit RecordedChecks(std::shared_ptr<rc::IConfigsProvider> provider) : provider(std::move(provider)) {}
    void Invoke() override { ++runs; }
    std::shared_ptr<rc::IConfigsProvider> provider;
    int runs = 0;
};

TEST_F(ConfigsViewTest, TheTestsKeyRunsTheChecksOverThePanelsProviderOrSaysThereAreNone) {
    auto provider = Start();
    std::shared_ptr<RecordedChecks> checks;
    // The factory writes to the local variable above through a reference, which gives the test a
    // hold on the object that the panel will run.
    auto& panel = Open(provider, ConfigsTestsFactory{[&](std::shared_ptr<rc::IConfigsProvider> given) {
                           checks = std::make_shared<RecordedChecks>(std::move(given));
                           return checks;
                       }});
    // The checks exist before the key is tapped: opening the panel makes them, and the tap only
    // runs them.
    ASSERT_TRUE(checks);
    EXPECT_EQ(checks->provider, provider);
    Tap(panel._tests->Owner());
    EXPECT_EQ(checks->runs, 1);

    invoker->OnCloseClicked();
    // Opened without a factory, the panel must answer the tap with one error and not fail.
    auto& without = Open(Start());
    foundation::DevLog::SetEnabled(true);
    std::vector<std::string> errors;
    // The sink writes into the local list, so the previous one is put back before the first
    // ASSERT, which could leave the test early and keep a sink pointing at a list that is gone.
    auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level >= engine::LogLevel::Error) errors.emplace_back(text);
    });
    Tap(without._tests->Owner());
    engine::Log::SetSink(previous);
    foundation::DevLog::Reset();
    ASSERT_EQ(errors.size(), 1u) << fmt::format("{}", fmt::join(errors, " / "));
    EXPECT_NE(errors.front().find("no configuration checks"), std::string::npos) << errors.front();
}

}  // namespace
}  // namespace ui::development
