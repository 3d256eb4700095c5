/*
 * Exercises dependency injection over live scenes: contexts that build a container from
 * installers, inject the components in their reach and wake them, then the project-wide root
 * container and the signal bus. The fixture starts a runtime on a stepped clock and a scene
 * manager for each test. A shared journal gathers lines written by Construct, OnCreated and
 * Dispose, so order is checked by comparing whole lists. Services get the journal by injection, so
 * a container that makes one needs ContextJournal bound in it or in a parent. Teardown checks that
 * no object outlived the test and that no error was logged.
 */
#include "engine/container/object_context.hpp"
#include "engine/container/project_context.hpp"
#include "engine/container/signal_bus.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_manager.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float Frame60 = 1.0f / 60.0f;

class ContextJournal final : public Object {
public:
    void Add(std::string line) { lines.push_back(std::move(line)); }
    std::vector<std::string> lines;
};

class ContextTest : public ::testing::Test {
protected:
    // The live count is taken before the journal is made, so teardown can expect exactly this
    // number again. The scene manager is built on the runtime, so the runtime comes first.
    void SetUp() override {
        _live = Object::LiveCount();
        Log::ResetCounts();
        journal = New<ContextJournal>();
        runtime.emplace(New<SteppedClock>());
        scenes.emplace(*runtime);
    }
    // Takes things down in the reverse order of their use: scenes before the runtime they run on,
    // and the journal after both kinds of context, whose services still write to it as they are
    // disposed. The project context is reached through static calls, so one left running by a test
    // would carry over into the next. The queue is drained before the count, or objects still
    // waiting there would look like leaks.
    void TearDown() override {
        scenes.reset();
        ProjectContext::Reset();
        runtime.reset();
        journal.Reset();
        ReleaseQueue::Drain();
        EXPECT_EQ(Object::LiveCount(), _live);
        EXPECT_EQ(Log::ErrorCount(), 0);
    }
    Scene& Active() { return scenes->ActiveScene(); }
    // As a loader attaches them: fields first, OnCreated once injected.
    template <class T>
    T& Attach(SceneObject& object) {
        auto component = New<T>();
        // Taken before the move, which leaves `component` empty. The reference holds for as long
        // as the object keeps the component.
        T& attached = *component;
        object.AttachComponent(std::move(component), false);
        return attached;
    }
    const std::vector<std::string>& Lines() const { return journal->lines; }

    Ref<ContextJournal> journal;
    std::optional<Runtime> runtime;
    std::optional<SceneManager> scenes;

private:
    int64_t _live = 0;
};

class AudioService final : public Object, public ITickable, public IDisposable {
public:
    void Construct(Handle<ContextJournal> journal) { _journal = journal; }
    // Counts calls, so a test can tell one tick per step from none or two.
    void Tick() override { ++ticks; }
    void Dispose() override { _journal->Add("audio disposed"); }
    int ticks = 0;

private:
    Handle<ContextJournal> _journal;
};

class IPopups : public virtual Object {};
class Popups final : public IPopups, public IDisposable {
public:
    void Construct(Handle<ContextJournal> journal) { _journal = journal; }
    void Dispose() override { _journal->Add("popups disposed"); }

private:
    Handle<ContextJournal> _journal;
};

// A game base and a concrete game, each with its own Construct.
class GameBase : public Component {
public:
    // Has to run before the derived Construct, which writes through the _journal set here.
    void Construct(Handle<AudioService> audio, Handle<ContextJournal> journal) {
        _audio = audio;
        _journal = journal;
        _journal->Add("base construct");
    }

protected:
    // Says "yes" only when injection came before waking, which makes the order of the two visible
    // in the journal.
    void OnCreated() override { _journal->Add(std::string("created with audio: ") + (_audio ? "yes" : "no")); }
    Handle<AudioService> _audio;
    Handle<ContextJournal> _journal;
};

// ConstructBase names the base whose own Construct is to run as well. Each Construct asks for its
// own arguments: the base gets the service and the journal, then this class gets the string.
class CardsGame final : public GameBase {
public:
    using ConstructBase = GameBase;
    void Construct(std::string level) { _journal->Add("cards construct " + level); }
};

class Card final : public Component {
public:
    void Construct(Handle<ContextJournal> journal) { journal->Add("card construct"); }
};

class PopupView final : public Component {
public:
    // In the tests the popups are bound in the nearest container and the audio in its parent, so
    // `ready` also shows that a lookup goes on to the parent.
    void Construct(Ref<IPopups> popups, Handle<AudioService> audio) { ready = popups && audio; }
    bool ready = false;
};

// Several tests call this in one process, so it relies on registering the same type again being
// accepted.
void RegisterTestComponents() {
    Injection::Register<CardsGame>();
    Injection::Register<Card>();
    Injection::Register<PopupView>();
}

TEST_F(ContextTest, ASceneContextInjectsItsSceneAndLeavesNestedContextsToThemselves) {
    RegisterTestComponents();
    Scene& scene = Active();
    SceneObject& root = scene.CreateObject("Root");
    auto& context = root.AddComponent<SceneContext>();
    context.AddInstaller([this](Container& c) {
        c.Bind<ContextJournal>().FromInstance(journal);
        c.Bind<AudioService>().AsSingle();
        // Matched by its type alone: any Construct in this scene that takes a string gets "level
        // 3".
        c.Bind<std::string>().FromInstance("level 3");
    });
    SceneObject& game = scene.CreateObject("Game");
    Attach<CardsGame>(game);
    SceneObject& hidden = scene.CreateObject("Hidden", &game);
    // Being inactive does not keep an object from injection: "card construct" is still expected
    // below.
    hidden.SetActive(false);
    Attach<Card>(hidden);
    SceneObject& popup = scene.CreateObject("Popup", &game);
    auto& nested = popup.AddComponent<ObjectContext>();
    nested.AddInstaller([](Container& c) { c.Bind<IPopups>().To<Popups>().AsSingle(); });
    auto& view = Attach<PopupView>(popup);

    context.Run();  // the scene's container lacks IPopups, so injecting the popup here would fail
    // The "created" line comes last although the game was constructed first: the hidden card under
    // it is injected before the game wakes.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"base construct", "cards construct level 3", "card construct",
                                                 "created with audio: yes"}));
    // The popup waits for its own context, even though the scene's has already run.
    EXPECT_FALSE(view.IsAwake());

    nested.Run();
    EXPECT_TRUE(view.ready);
    EXPECT_TRUE(view.IsAwake());
    EXPECT_EQ(nested.GetContainer().Parent(), &context.GetContainer());
    // Bindings are seen from child to parent, not the other way.
    EXPECT_FALSE(context.GetContainer().HasBinding<IPopups>());

    runtime->Step(Frame60);
    runtime->Step(Frame60);
    // Two steps give two ticks. AsSingle makes this Resolve return the very service that was
    // injected and ticked.
    EXPECT_EQ(context.GetContainer().Resolve<AudioService>()->ticks, 2);

    journal->lines.clear();
    // Ends the nested container alone. The audio service belongs to the parent, so its line
    // appears only once the root goes; the journal is not cleared between the two checks.
    popup.DestroyImmediate();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"popups disposed"}));
    root.DestroyImmediate();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"popups disposed", "audio disposed"}));
}

TEST_F(ContextTest, AFailedRunLeavesTheContextNotRunAndDisposesWhatItMade) {
    RegisterTestComponents();
    SceneObject& root = Active().CreateObject("Root");
    auto& context = root.AddComponent<ObjectContext>();
    context.AddInstaller([this](Container& c) {
        c.Bind<ContextJournal>().FromInstance(journal);
        c.Bind<AudioService>().AsSingle();
    });
    Attach<CardsGame>(root);  // needs a string nobody binds
    try {
        context.Run();
        FAIL();
    } catch (const ContainerError& error) {
        // The message gives the missing type first, then the chain of requests that led to it.
        EXPECT_STREQ(error.what(), "no binding for string (CardsGame -> string)");
    }
    EXPECT_FALSE(context.HasRun());
    // After a failed run there is no half-built container to be had.
    EXPECT_THROW(context.GetContainer(), ContainerError);
    // The base's Construct ran and made the audio service, which was disposed with the container.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"base construct", "audio disposed"}));
}

class IGamePlayInput : public virtual Object {
public:
    virtual bool Touched() const = 0;
};
class GamePlayInput final : public Component, public IGamePlayInput {
public:
    bool Touched() const override { return true; }
};
class InputUser final : public Component {
public:
    // Uses the input during injection itself, so what is bound must be ready to answer by then.
    void Construct(Handle<IGamePlayInput> input) { touched = input->Touched(); }
    bool touched = false;
};

TEST_F(ContextTest, AComponentOfTheSceneServesAsAContract) {
    Injection::Register<InputUser>();
    Scene& scene = Active();
    SceneObject& root = scene.CreateObject("Root");
    auto& context = root.AddComponent<SceneContext>();
    // Created before Run, because the installer looks it up in the scene and dereferences what it
    // finds.
    auto& input = scene.CreateObject("Input").AddComponent<GamePlayInput>();
    context.AddInstaller([&scene](Container& c) {
        c.Bind<IGamePlayInput>().FromInstance(*scene.FindObjectOfType<GamePlayInput>());
        // The contract is bound by the line before, so this changes nothing. Had it taken effect,
        // Resolve would give a newly made object and the address check at the end would fail.
        c.BindIfAbsent<IGamePlayInput>().To<GamePlayInput>().AsSingle();
    });
    auto& user = Attach<InputUser>(scene.CreateObject("User"));
    context.Run();
    EXPECT_TRUE(user.touched);
    // The cast matters: the interface part of a component may lie at another address than the
    // component itself, and like must be compared with like.
    EXPECT_EQ(context.GetContainer().Resolve<IGamePlayInput>().Raw(), static_cast<IGamePlayInput*>(&input));
}

// A flow template: its root carries the context, which a view factory's container injects.
TEST_F(ContextTest, AContainerThatInjectsATemplateBecomesTheParentOfItsContext) {
    RegisterTestComponents();
    auto menu = New<Container>("Menu");
    menu->Bind<ContextJournal>().FromInstance(journal);
    menu->Bind<AudioService>().AsSingle();
    menu->Start();

    SceneObject& flow = Active().CreateObject("Flow");
    // Attached like any other component of a template, so the context itself stays asleep until it
    // has run.
    auto& context = Attach<ObjectContext>(flow);
    context.AddInstaller([](Container& c) { c.Bind<IPopups>().To<Popups>().AsSingle(); });
    auto& view = Attach<PopupView>(flow);
    SceneObject& other = Active().CreateObject("Other");
    auto& card = Attach<Card>(other);

    // The flow's root carries a context, so this call gives that context its parent and leaves the
    // view alone. The other object has none, so its card is injected and woken at once.
    menu->InjectTree(flow);
    menu->InjectTree(other);
    EXPECT_TRUE(card.IsAwake());
    EXPECT_FALSE(view.IsAwake());
    EXPECT_FALSE(context.IsAwake());
    EXPECT_TRUE(context.HasParentContainer());

    context.Run();
    EXPECT_TRUE(view.ready);
    EXPECT_TRUE(context.IsAwake());
    EXPECT_EQ(context.GetContainer().Parent(), menu.Raw());

    journal->lines.clear();
    menu->Dispose();  // ends the flow's container first
    EXPECT_EQ(Lines(), (std::vector<std::string>{"popups disposed", "audio disposed"}));
}

// Lives in the test's body, so its reference to the journal is gone before TearDown counts the
// live objects.
class ProjectServices final : public Installer {
public:
    explicit ProjectServices(Ref<ContextJournal> journal) : _journal(std::move(journal)) {}
    void InstallBindings(Container& container) override {
        container.Bind<ContextJournal>().FromInstance(_journal);
        container.Bind<AudioService>().AsSingle();
    }

private:
    Ref<ContextJournal> _journal;
};

TEST_F(ContextTest, TheProjectContextIsTheRootOfSceneContextsUntilReset) {
    ProjectServices services(journal);
    Container& project = ProjectContext::Run({&services});
    EXPECT_THROW(project.Bind<Card>(), ContainerError);  // closed once started
    // One project context runs at a time. The refused call leaves the first in place, as the next
    // check shows.
    EXPECT_THROW(ProjectContext::Run({&services}), ContainerError);
    EXPECT_EQ(&ProjectContext::Get(), &project);

    auto& context = Active().CreateObject("Root").AddComponent<SceneContext>();
    context.Run();
    EXPECT_EQ(context.GetContainer().Parent(), &project);
    // The scene binds nothing itself: the service comes from the parent, and it is the same
    // instance.
    EXPECT_EQ(context.GetContainer().Resolve<AudioService>(), project.Resolve<AudioService>());
    // Ticked by hand, with no runtime step in this test, hence exactly one tick.
    ProjectContext::Tick();
    EXPECT_EQ(project.Resolve<AudioService>()->ticks, 1);

    ProjectContext::Reset();
    EXPECT_FALSE(ProjectContext::IsRunning());
    EXPECT_TRUE(context.GetContainer().IsDisposed());
    // One line, not two: the scene's container resolved the service but did not own it.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"audio disposed"}));
    EXPECT_THROW(ProjectContext::Get(), ContainerError);
}

struct ServiceResult {
    std::string service;
    bool succeeded;
};
// A type of its own, because signals are told apart by their type, not by a name.
struct ServicesResult {
    bool succeeded;
};

class StartScreen final : public Object {
public:
    void OnService(const ServiceResult& result) { seen.push_back(result.service); }
    std::vector<std::string> seen;
};

TEST_F(ContextTest, TheSignalBusDeliversDeclaredSignalsInSubscriptionOrder) {
    auto container = New<Container>("Project");
    auto bus = SignalBus::Install(*container);
    bus->DeclareSignal<ServiceResult>();
    bus->DeclareSignal<ServicesResult>();
    EXPECT_EQ(container->Resolve<SignalBus>(), bus);

    auto screen = New<StartScreen>();
    // Subscribed under the screen as owner, which lets UnsubscribeAll find it later without a
    // token.
    bus->Subscribe<ServiceResult>(screen.Raw(), &StartScreen::OnService);
    auto all = bus->Subscribe<ServiceResult>([this](const ServiceResult& r) { journal->Add("all saw " + r.service); });
    bool allReady = false;
    bus->Subscribe<ServicesResult>([&](const ServicesResult& r) { allReady = r.succeeded; });

    bus->Fire(ServiceResult{"audio", true});
    // From here the lambda hears nothing: "texts" reaches the screen but not the journal.
    EXPECT_TRUE(bus->Unsubscribe<ServiceResult>(all));
    bus->Fire(ServiceResult{"texts", true});
    bus->Fire(ServicesResult{true});
    EXPECT_EQ(screen->seen, (std::vector<std::string>{"audio", "texts"}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"all saw audio"}));
    EXPECT_TRUE(allReady);

    // Returns how many subscriptions went, here the screen's single one. Firing a declared signal
    // that nobody hears is still allowed.
    EXPECT_EQ(bus->UnsubscribeAll(screen.Raw()), 1);
    bus->Fire(ServiceResult{"late", true});
    EXPECT_EQ(screen->seen.size(), 2u);

    // A signal nobody declared is a misspelling, not silence.
    try {
        bus->Fire(42);
        FAIL();
    } catch (const ContainerError& error) {
        EXPECT_STREQ(error.what(), "the signal int was fired but never declared");
    }
    // Declaring a signal twice is refused too.
    EXPECT_THROW(bus->DeclareSignal<ServicesResult>(), ContainerError);
    container->Dispose();
}

}  // namespace
}  // namespace engine
