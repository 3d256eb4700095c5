/*
 * Drives a bridge host through its life: install, repeated initialize, failure, completion and
 * layers. Two records are compared with expectations: the journal, written by test installers and
 * services, shows what ran and in which order, while the fixture's log holds the text sent to the
 * engine's log sink. Tests that go through a host call RunProject first, since the installers and
 * the greeter get the journal from the project container above the host.
 */
#include "engine/container/project_context.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "flows/bridge/bridge_host.hpp"
#include "foundation/log/dev_log.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace flows {
namespace {

struct FlowData {
    std::string origin;
};

// Shared by reference between the fixture and the containers, so a test can still read it after
// the template and its services are gone.
class Journal final : public engine::Object {
public:
    std::vector<std::string> lines;
};

class IGreeter : public virtual engine::Object {};
// Writes a line when it starts and when it is disposed, which makes the container's lifecycle
// visible. IGreeter is the only contract it lists.
class Greeter final : public IGreeter, public engine::IInitializable, public engine::IDisposable {
public:
    using Contracts = engine::ContractList<IGreeter>;
    // The data comes from the host's own binding and the journal from further up, so creating a
    // greeter proves that both lookups work.
    void Construct(engine::Ref<Journal> journal, FlowData data) {
        _journal = journal;
        _origin = data.origin;
    }
    void Initialize() override { _journal->lines.push_back("greeter up for " + _origin); }
    void Dispose() override { _journal->lines.push_back("greeter disposed"); }

private:
    engine::Ref<Journal> _journal;
    std::string _origin;
};

// Leaves its name in the journal at install time, which exposes the order of the list.
class NamedInstaller final : public BridgeInstaller {
public:
    explicit NamedInstaller(std::string name) : _name(std::move(name)) {}

protected:
    // Resolves while bindings are still being made, so the journal must already be bound in this
    // container or one above it.
    void InstallBindings() override { RootContainer().Resolve<Journal>()->lines.push_back("install " + _name); }

private:
    std::string _name;
};

// Throws from inside Install, standing for any installer that breaks while the host is being set
// up.
class FailingInstaller final : public BridgeInstaller {
protected:
    void InstallBindings() override { throw std::runtime_error("broken installer"); }
};

class TestHost final : public BridgeHost<FlowData> {};

class BridgeHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ResetCounts();
        foundation::DevLog::SetEnabled(true);
        // The sink captures this fixture, so TearDown has to put the previous one back before the
        // fixture dies.
        _previous = engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
        journal = engine::New<Journal>();
        runtime.emplace(engine::New<engine::SteppedClock>());
        // The scene manager is built on the runtime, so the runtime has to exist first.
        scenes.emplace(*runtime);
    }
    // Takes things down in dependency order: scenes before the runtime they were built on, and the
    // journal after the scenes and the project context, whose services may still write to it. The
    // sink stays until then to catch late log lines.
    void TearDown() override {
        scenes.reset();
        engine::ProjectContext::Reset();
        runtime.reset();
        journal.Reset();
        engine::Log::SetSink(std::move(_previous));
        foundation::DevLog::SetEnabled(false);
        BridgeLayerInstaller::ResetPresets();
    }
    TestHost& MakeTemplate(const std::string& name) {
        engine::SceneObject& root = scenes->ActiveScene().CreateObject(name);
        // The object context goes on before the host, so the template root already carries one
        // when the host is added.
        root.AddComponent<engine::ObjectContext>();
        return root.AddComponent<TestHost>();
    }
    void RunProject() {
        // A copy of the reference is captured, so the binding function does not depend on the
        // fixture.
        auto journalRef = journal;
        projectInstaller = [journalRef](engine::Container& c) { c.Bind<Journal>().FromInstance(journalRef); };
        struct Installer final : engine::Installer {
            std::function<void(engine::Container&)>* install;
            // Forwards to the fixture's function through a pointer, because a local struct cannot
            // capture variables.
            void InstallBindings(engine::Container& c) override { (*install)(c); }
        } installer;
        installer.install = &projectInstaller;
        engine::ProjectContext::Run({&installer});
    }
    // Counts matching lines, not occurrences: a line holding the text twice adds one.
    int Count(std::string_view needle) const {
        int count = 0;
        for (const auto& line : log)
            if (line.find(needle) != std::string::npos) ++count;
        return count;
    }

    std::vector<std::string> log;
    std::function<void(engine::Container&)> projectInstaller;
    engine::Ref<Journal> journal;
    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;

private:
    engine::Log::Sink _previous;
};

TEST_F(BridgeHostTest, RunsItsInstallersInOrderUnderTheProjectContainerAndBindsItsData) {
    RunProject();
    TestHost& host = MakeTemplate("Flow");
    // The null entry in the middle must be skipped at install, although IsInstallersValid reports
    // the same list as invalid below.
    host.Installers = {std::make_shared<NamedInstaller>("first"), nullptr, std::make_shared<NamedInstaller>("second"),
                       std::make_shared<ServiceInstaller<Greeter>>()};
    host.InitializeAsync(FlowData{"menu"}).Forget();

    EXPECT_TRUE(host.IsInitialized);
    EXPECT_EQ(host.Context().Parent(), &engine::ProjectContext::Get());
    // The greeter is last in the list and writes nothing while being bound; its line comes from
    // Initialize, with the origin taken from the host's data.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"install first", "install second", "greeter up for menu"}));
    EXPECT_FALSE(host.IsInstallersValid(host.Installers).valid);
    EXPECT_EQ(host.IsInstallersValid(host.Installers).message, "IBridgeInstaller list contains null entries.");
    EXPECT_EQ(host.IsInstallersValid({}).message, "IBridgeInstaller list is empty.");
    EXPECT_TRUE(host.IsInstallersValid({std::make_shared<NamedInstaller>("x")}).valid);
}

TEST_F(BridgeHostTest, ASecondInitializeWarnsAndKeepsTheFirstDataAndContainer) {
    RunProject();
    TestHost& host = MakeTemplate("Flow");
    host.Installers = {std::make_shared<ServiceInstaller<Greeter>>()};
    host.InitializeAsync(FlowData{"menu"}).Forget();
    engine::Container* first = &host.Context();
    host.InitializeAsync(FlowData{"push"}).Forget();
    host.InitializeAsync(FlowData{"link"}).Forget();

    EXPECT_EQ(&host.Context(), first);
    EXPECT_EQ(host.Data->origin, "menu");
    // Three calls were made and the first one did the work, so two warnings are expected.
    EXPECT_EQ(Count("BridgeHost Flow is already initialized."), 2);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"greeter up for menu"}));
}

TEST_F(BridgeHostTest, AFailingInstallerIsLoggedAndRethrownAndLeavesTheHostUninitialized) {
    RunProject();
    TestHost& host = MakeTemplate("Flow");
    host.Installers = {std::make_shared<FailingInstaller>()};
    auto task = host.InitializeAsync(FlowData{});
    // The failure is kept in the finished task and surfaces only when Result is read, so the call
    // itself does not throw here.
    EXPECT_TRUE(task.IsDone());
    EXPECT_THROW(task.Result(), std::runtime_error);
    EXPECT_FALSE(host.IsInitialized);
    EXPECT_EQ(Count("BridgeHost failed to run context on Flow: broken installer"), 1);
    engine::Log::ResetCounts();
}

TEST_F(BridgeHostTest, CompletingDestroysTheTemplateAndDisposesItsServices) {
    RunProject();
    TestHost& host = MakeTemplate("Flow");
    host.Installers = {std::make_shared<ServiceInstaller<Greeter>>()};
    host.InitializeAsync(FlowData{"menu"}).Forget();
    // A handle can be asked whether its object is alive after destruction, which the host
    // reference could not.
    engine::Handle<engine::SceneObject> root(&host.Owner());
    host.CompleteAsync().Forget();
    // Destruction is completed by a frame, so one step runs before the checks.
    runtime->Step(1.0f / 60.0f);

    EXPECT_FALSE(root.IsAlive());
    EXPECT_EQ(journal->lines.back(), "greeter disposed");
}

TEST_F(BridgeHostTest, AnInstallerInstallsOnceAndHasNoContainerBefore) {
    NamedInstaller installer("once");
    EXPECT_THROW(
        {
            try {
                (void)installer.RootContainer();
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Installer not yet installed");
                // Rethrown so that EXPECT_THROW also checks the type after the message has been
                // compared.
                throw;
            }
        },
        std::logic_error);
    auto container = engine::New<engine::Container>("Flow");
    // No project container stands above this one, so the journal that NamedInstaller resolves is
    // bound here directly.
    container->Bind<Journal>().FromInstance(journal);
    installer.Install(*container);
    try {
        installer.Install(*container);
        FAIL() << "installed twice";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "NamedInstaller has already been installed");
    }
}

// Binds the greeter into the layer's container alone. Its journal and data still have to be found
// through the parents.
class ScreenLayer final : public BridgeLayerInstaller {
protected:
    void InstallLayerBindings() override { LayerContainer->Bind<IGreeter>().To<Greeter>().AsCached().NonLazy(); }
};

TEST_F(BridgeHostTest, ALayerKeepsItsBindingsToItselfAndIsDrivenByTheHost) {
    RunProject();
    TestHost& host = MakeTemplate("Flow");
    auto first = std::make_shared<ScreenLayer>();
    first->Installers = {std::make_shared<NamedInstaller>("inner"), nullptr};
    auto second = std::make_shared<ScreenLayer>();  // binds the same contract in its own layer
    host.Installers = {first, second};
    host.InitializeAsync(FlowData{"menu"}).Forget();

    EXPECT_FALSE(host.Context().HasBinding<IGreeter>());
    EXPECT_TRUE(first->LayerContainer->HasBinding<IGreeter>());
    // The inner installer writes once during install; then each layer starts its own greeter,
    // giving two equal lines instead of a clash over IGreeter.
    EXPECT_EQ(journal->lines,
              (std::vector<std::string>{"install inner", "greeter up for menu", "greeter up for menu"}));
    std::string message;
    EXPECT_FALSE(BridgeLayerInstaller::IsLayerValid(first->Installers, message));
    EXPECT_EQ(message, "Layer must have at least one installer!");
    // Only a null entry fails the check, so an empty list passes.
    EXPECT_TRUE(BridgeLayerInstaller::IsLayerValid({}, message));
    EXPECT_EQ(CountOf<ScreenLayer>(host.Installers), 2);
    EXPECT_EQ(IndexOf<NamedInstaller>(first->Installers), 0);
    EXPECT_EQ(IndexOf<FailingInstaller>(first->Installers), -1);

    host.CompleteAsync().Forget();
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(journal->lines.back(), "greeter disposed");
}

}  // namespace
}  // namespace flows
