// Template flows opened from the menu: through a screen's adapter, one at a time, and under a screen
// key of a UI context, with the host's own bindings visible inside the template.
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "flows/bridge_screens/bridge_screen_host.hpp"
#include "foundation/log/dev_log.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace flows::bridge_screens {
namespace {

using ui::core::ScreenType;

// Reads what a flow was opened with, from inside the template.
class OpenedWith final : public BridgeInstaller {
public:
    // Both pointers refer to variables of the test and must be set before the installer runs, as
    // InstallBindings writes through them unchecked.
    std::optional<engine::EnumKey>* sourceKey = nullptr;
    std::string* from = nullptr;

protected:
    void InstallBindings() override {
        *sourceKey = RootContainer().Resolve<engine::EnumKey>();
        *from = RootContainer().Resolve<ScreenDataPtr>()->From();
    }
};

// Makes each template as the menu's view factory would, under its root or the given one.
class TemplateFactory final : public ui::core::IViewFactory {
public:
    explicit TemplateFactory(engine::SceneManager& scenes) : _scenes(scenes) {}
    void Dispose() override {}
    // Called on each new host before it is returned, which is the moment to fill Installers, since
    // initialization follows later.
    std::function<void(BridgeScreenHost&)> author;
    engine::SceneObject* lastParent = nullptr;

protected:
    // Builds the smallest template a bridge host can run in: an object with a context and the
    // host. The lookup argument is ignored, and the parent is recorded so tests can see which root
    // was asked for.
    engine::Component* CreateView(const std::string& key, engine::SceneObject* root,
                                  const ui::core::ViewLookup&) override {
        lastParent = root;
        auto& object = _scenes.ActiveScene().CreateObject(key, root);
        // Gives the context an explicit parent, so these tests need no project container.
        object.AddComponent<engine::ObjectContext>().SetParentContainer(_menu);
        auto& host = object.AddComponent<BridgeScreenHost>();
        // The same key for each template; the first test expects to read it back inside the flow
        // as "GameSelection".
        host.SourceScreenKey = ScreenType::GameSelection;
        if (author) author(host);
        return &host;
    }

private:
    engine::SceneManager& _scenes;
    engine::Container _menu;
};

// Keeps a runtime, a scene manager and the template factory for each test, and collects log text
// for Count.
class BridgeScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ResetCounts();
        foundation::DevLog::SetEnabled(true);
        _previous = engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        factory = std::make_shared<TemplateFactory>(*scenes);
    }
    // Releases the factory before the scenes it refers to, and the scenes before the runtime they
    // were built on.
    void TearDown() override {
        factory.reset();
        scenes.reset();
        runtime.reset();
        engine::Log::SetSink(std::move(_previous));
        foundation::DevLog::SetEnabled(false);
        engine::Log::ResetCounts();
    }
    int Count(std::string_view needle) const {
        int count = 0;
        for (const auto& line : log)
            if (line.find(needle) != std::string::npos) ++count;
        return count;
    }
    // Looks at scene roots only and leaves out those already queued for destruction, so a template
    // under a parent object is not counted.
    size_t Templates(const std::string& key) const {
        size_t count = 0;
        for (const auto& root : scenes->ActiveScene().Roots())
            if (root->Name() == key && !root->IsDestroyQueued()) ++count;
        return count;
    }
    void Frame() { runtime->Step(1.0f / 60); }

    std::vector<std::string> log;
    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    std::shared_ptr<TemplateFactory> factory;

private:
    engine::Log::Sink _previous;
};

// Opens the same template twice through one adapter, first at the factory's root and then under a
// holder, and checks that the second opening closes the first.
TEST_F(BridgeScreensTest, AnAdapterKeepsOneFlowOpenAndTheFlowSeesItsKeyAndOrigin) {
    std::optional<engine::EnumKey> sourceKey;
    std::string from;
    // Captures locals by reference, which works because the flows are opened while this test is
    // still running.
    factory->author = [&](BridgeScreenHost& host) {
        auto reader = std::make_shared<OpenedWith>();
        reader->sourceKey = &sourceKey;
        reader->from = &from;
        host.Installers = {reader};
    };
    auto adapter = engine::New<BridgeScreenAdapter>(factory);
    // With no flow open, completing finishes at once.
    auto idle = adapter->CompleteAsync();
    EXPECT_TRUE(idle.IsDone());

    // Result rethrows a failure from the opening, so a broken flow would stop the test here.
    adapter->InitializeAsync(std::make_shared<BridgeScreenData>("GameSelection", "flows/adjust_games")).Result();
    ASSERT_TRUE(sourceKey);
    EXPECT_EQ(sourceKey->Name(), "GameSelection");
    EXPECT_EQ(from, "GameSelection");
    EXPECT_EQ(factory->lastParent, nullptr);  // the factory's own root

    engine::SceneObject& holder = scenes->ActiveScene().CreateObject("Holder");
    adapter
        ->InitializeAsync(std::make_shared<BridgeScreenData>("GameSelection", "flows/adjust_games",
                                                             engine::Handle<engine::SceneObject>(&holder)))
        .Result();
    EXPECT_EQ(factory->lastParent, &holder);
    // The first flow was completed without waiting, so a frame passes before its template is
    // counted as gone.
    Frame();
    EXPECT_EQ(Templates("flows/adjust_games"), 0u);  // the first went; the second lies under the holder
    // One child shows that closing the first flow left the second alone.
    EXPECT_EQ(holder.Children().size(), 1u);

    adapter->CompleteAsync().Result();
    Frame();
    EXPECT_EQ(adapter->Current(), nullptr);
    EXPECT_TRUE(holder.Children().empty());
}

// Covers a second initialize with different data, then the constructor arguments that are refused.
TEST_F(BridgeScreensTest, AHostInitializesOnceAndNamesWhatIsMissing) {
    auto adapter = engine::New<BridgeScreenAdapter>(factory);
    // No author function is set, so the template has no installers: it logs the warning yet still
    // opens and binds its data.
    adapter->InitializeAsync(std::make_shared<BridgeScreenData>("Settings", "flows/empty")).Result();
    EXPECT_EQ(Count("No IBridgeInstaller found for bridge screen host: flows/empty"), 1);
    IBridgeScreenHost* host = adapter->Current();
    // Goes to the host directly, because opening through the adapter would replace the flow
    // instead of initializing it again.
    host->InitializeAsync(std::make_shared<ui::core::ScreenData>("Other")).Result();
    EXPECT_EQ(Count("BridgeScreenHost flows/empty is already initialized."), 1);
    EXPECT_EQ(host->Context().Resolve<ScreenDataPtr>()->From(), "Settings");

    EXPECT_THROW(BridgeScreenData("Settings", ""), std::invalid_argument);
    // The empty braces make an unset handle, which is refused even though the two-argument
    // constructor allows leaving the root out.
    EXPECT_THROW(BridgeScreenData("Settings", "flows/empty", {}), std::invalid_argument);
    EXPECT_THROW(engine::New<BridgeScreenAdapter>(nullptr), std::invalid_argument);
}

TEST_F(BridgeScreensTest, AControllerOpensAndClosesItsFlowAndItsViewCallsChangeNothing) {
    // Create only builds the template; its flow starts when the controller is initialized.
    auto* host = factory->Create<IBridgeScreenHost>("flows/sign_in");
    auto controller = engine::New<BridgeScreenController>(host, ScreenType::Settings);
    EXPECT_EQ(controller->ScreenKey(), ScreenType::Settings);
    controller->Initialize(std::make_shared<ui::core::ScreenData>("Settings"));
    Frame();
    EXPECT_EQ(host->Context().Resolve<ScreenDataPtr>()->From(), "Settings");
    // Show and Hide are called in the middle of the flow to prove that the template stays in the
    // scene afterwards.
    host->Show();
    host->Hide();
    EXPECT_EQ(host->Root(), nullptr);
    EXPECT_EQ(Templates("flows/sign_in"), 1u);
    controller->Complete();
    Frame();
    // Complete does not wait for the closing, hence the frame before this count drops from one to
    // zero.
    EXPECT_EQ(Templates("flows/sign_in"), 0u);
    EXPECT_THROW(BridgeScreenController(nullptr, ScreenType::Settings), std::invalid_argument);
}

}  // namespace
}  // namespace flows::bridge_screens
