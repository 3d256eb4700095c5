/*
 * Checks the container from outside: each test binds small classes, resolves them and compares
 * pointers, texts or the error message. The fixture gives every container test a new root and a
 * journal bound in it. Services receive the journal through Construct and append a line per event,
 * so the order of creation and lifecycle calls can be compared as a list of strings. Error
 * messages are compared word for word, so rewording one in the container means changing it here
 * too.
 */
#include "engine/container/container.hpp"
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// What the services under test did, in order.
class Journal final : public Object {
public:
    std::vector<std::string> lines;
};

// After each test it also requires that no engine object outlives the test and that no error was
// logged, so a cycle of owners shows up as a failure even where the test itself does not look for
// one.
class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Counted before the journal and the root exist, so that TearDown can expect exactly this
        // number again.
        _live = Object::LiveCount();
        Log::ResetCounts();
        journal = New<Journal>();
        root = New<Container>("Root");
        root->Bind<Journal>().FromInstance(journal);
    }
    void TearDown() override {
        // Several tests have disposed the root already, so this relies on a repeated Dispose doing
        // nothing.
        root->Dispose();
        root.Reset();
        journal.Reset();
        // Queued releases have to be carried out before the count, or objects waiting there would
        // look like leaks.
        ReleaseQueue::Drain();
        EXPECT_EQ(Object::LiveCount(), _live);
        EXPECT_EQ(Log::ErrorCount(), 0);
    }
    const std::vector<std::string>& Lines() const { return journal->lines; }

    Ref<Journal> journal;
    Ref<Container> root;

private:
    int64_t _live = 0;
};

// The contracts derive virtually from Object, so a class with two of them, such as FooBar, still
// has a single Object inside.
class IFoo : public virtual Object {
public:
    virtual std::string Say() const = 0;
};
class IBar : public virtual Object {};

class Foo final : public IFoo {
public:
    std::string Say() const override { return "foo"; }
};
class OtherFoo final : public IFoo {
public:
    std::string Say() const override { return "other"; }
};
class FooBar final : public IFoo, public IBar {
public:
    std::string Say() const override { return "foobar"; }
};

// Two AsSingle statements for FooBar share one object, while two AsCached statements for Foo keep
// one each. A binding with no scope makes a new object on every Resolve.
TEST_F(ContainerTest, SingleIsSharedByEveryContractCachedIsPerStatementTransientIsNew) {
    root->Bind<IFoo, IBar>().To<FooBar>().AsSingle();
    root->Bind<FooBar>().AsSingle();
    root->Bind<Foo>().AsCached();
    root->Bind<IFoo>().WithId("cached").To<Foo>().AsCached();
    root->Bind<OtherFoo>();

    auto single = root->Resolve<FooBar>();
    // The single is cast to the contract before comparing, because the IFoo and IBar parts of one
    // FooBar lie at different addresses.
    EXPECT_EQ(root->Resolve<IFoo>().Raw(), static_cast<IFoo*>(single.Raw()));
    EXPECT_EQ(root->Resolve<IBar>().Raw(), static_cast<IBar*>(single.Raw()));
    // The IFoo bound with the id "cached" does not compete here; a request without an id sees one
    // binding, not two.
    EXPECT_EQ(root->Resolve<IFoo>()->Say(), "foobar");

    auto cached = root->Resolve<Foo>();
    EXPECT_EQ(root->Resolve<Foo>(), cached);
    auto otherStatement = root->Resolve<IFoo>("cached");
    EXPECT_EQ(root->Resolve<IFoo>("cached"), otherStatement);
    EXPECT_NE(otherStatement.Raw(), static_cast<IFoo*>(cached.Raw()));

    EXPECT_NE(root->Resolve<OtherFoo>(), root->Resolve<OtherFoo>());
}

// IInitializable is left out of the list on purpose of the test: Initialize is still called,
// because taking part in the lifecycle depends on deriving from it and not on being bound to it.
class Rewards final : public IFoo, public IBar, public IInitializable {
public:
    using Contracts = ContractList<IFoo, IBar>;
    std::string Say() const override { return "rewards"; }
    void Initialize() override { ++initialized; }
    int initialized = 0;
};

TEST_F(ContainerTest, BindInterfacesToUsesTheContractsAClassLists) {
    // One statement covers IFoo, IBar and Rewards, so all three lead to the same cached object,
    // and Initialize runs once rather than once per contract.
    root->BindInterfacesAndSelfTo<Rewards>().AsCached().NonLazy();
    auto child = root->CreateChild("Child");
    child->BindInterfacesTo<Rewards>().AsCached();
    root->Start();
    auto rewards = root->Resolve<Rewards>();
    EXPECT_EQ(rewards->initialized, 1);
    EXPECT_EQ(root->Resolve<IFoo>().Raw(), static_cast<IFoo*>(rewards.Raw()));
    EXPECT_EQ(root->Resolve<IBar>().Raw(), static_cast<IBar*>(rewards.Raw()));
    EXPECT_NE(child->Resolve<IFoo>().Raw(), static_cast<IFoo*>(rewards.Raw()));
    EXPECT_EQ(child->Resolve<Rewards>(), rewards);  // itself only in the root
}

// The method counts its own calls: the first gives 1, and if the cached value were not reused, the
// second Resolve would give 2.
TEST_F(ContainerTest, PlainValuesResolveAsCopies) {
    root->Bind<std::string>().WithId("store").FromInstance("profiles_storage");
    int made = 0;
    root->Bind<int>().FromMethod([&made](Container&) { return ++made; }).AsCached();

    EXPECT_EQ(root->Resolve<std::string>("store"), "profiles_storage");
    EXPECT_EQ(root->Resolve<int>(), 1);
    EXPECT_EQ(root->Resolve<int>(), 1);
    EXPECT_EQ(made, 1);
}

// A service that records the dependency it was given.
class Greeter final : public Object {
public:
    void Construct(Ref<IFoo> foo) { said = foo->Say(); }
    std::string said;
};

// Lookup goes from child to parent and not back: the IBar bound in the child stays unknown to the
// root.
TEST_F(ContainerTest, ChildResolvesFromParentShadowsItAndStaysInvisibleToIt) {
    root->Bind<IFoo>().To<Foo>().AsSingle();
    root->Bind<Greeter>().AsSingle();
    auto child = root->CreateChild("Scene");
    child->Bind<IBar>().To<FooBar>().AsSingle();

    EXPECT_EQ(child->Resolve<IFoo>(), root->Resolve<IFoo>());
    EXPECT_FALSE(root->TryResolve<IBar>());

    auto shadowing = root->CreateChild("Shadowing");
    shadowing->Bind<IFoo>().To<OtherFoo>().AsSingle();
    // Greeter is first asked for through this child, which has its own IFoo. It must still say
    // "foo" and not "other", since the root holds its binding and later users of the root share
    // the object.
    EXPECT_EQ(shadowing->Resolve<IFoo>()->Say(), "other");
    // A single of the parent is made there, from the parent's bindings.
    EXPECT_EQ(shadowing->Resolve<Greeter>()->said, "foo");
    EXPECT_EQ(root->Resolve<IFoo>()->Say(), "foo");
}

// AsSingle is unique within one container. The same class bound in parent and child gives two
// objects, and the child keeps returning its own.
TEST_F(ContainerTest, SinglesAreOnePerContainer) {
    root->Bind<Foo>().AsSingle();
    auto child = root->CreateChild("Child");
    child->Bind<Foo>().AsSingle();
    EXPECT_NE(child->Resolve<Foo>(), root->Resolve<Foo>());
    EXPECT_EQ(child->Resolve<Foo>(), child->Resolve<Foo>());
}

class IHandler : public virtual Object {
public:
    virtual std::string Name() const = 0;
};
class GamesHandler final : public IHandler {
public:
    std::string Name() const override { return "games"; }
};
class ScreenHandler final : public IHandler {
public:
    std::string Name() const override { return "screen"; }
};
class HintHandler final : public IHandler {
public:
    std::string Name() const override { return "hint"; }
};
// Records the names in the order received, which makes the order of a multi-binding visible.
class Mediator final : public Object {
public:
    void Construct(std::vector<Ref<IHandler>> handlers) {
        for (auto& handler : handlers) names.push_back(handler->Name());
    }
    std::vector<std::string> names;
};

// The root's "hint" comes first, then the child's "games" and "screen" as they were bound. Unlike
// a single Resolve, asking for a list accepts several bindings.
TEST_F(ContainerTest, MultiBindingsResolveInBindingOrderAncestorsFirst) {
    root->Bind<IHandler>().To<HintHandler>().AsSingle();
    auto child = root->CreateChild("Child");
    child->Bind<IHandler>().To<GamesHandler>().AsSingle();
    child->Bind<IHandler>().To<ScreenHandler>().AsSingle();
    child->Bind<Mediator>().AsSingle();

    EXPECT_EQ(child->Resolve<Mediator>()->names, (std::vector<std::string>{"hint", "games", "screen"}));
    auto all = child->ResolveAll<IHandler>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]->Name(), "games");
    // A list without any binding is empty instead of an error. The Mediator bound in the other
    // child is not seen from this one.
    EXPECT_TRUE(root->CreateChild("Empty")->ResolveAll<Mediator>().empty());
}

// All three parameters have the same contract, so the id alone decides which binding each one
// gets.
class Pair final : public Object {
public:
    void Construct(Named<"left", Ref<IFoo>> left, Named<"right", Ref<IFoo>> right, Ref<IFoo> plain) {
        said = left->Say() + "," + right->Say() + "," + plain->Say();
    }
    std::string said;
};

// Pair itself is never bound: Instantiate makes it directly and takes just its parameters from the
// bindings.
TEST_F(ContainerTest, IdsSelectNamedBindings) {
    root->Bind<IFoo>().WithId("left").To<Foo>().AsSingle();
    root->Bind<IFoo>().WithId("right").To<OtherFoo>().AsSingle();
    root->Bind<IFoo>().To<FooBar>().AsSingle();
    EXPECT_EQ(root->Instantiate<Pair>()->said, "foo,other,foobar");
    EXPECT_FALSE(root->TryResolve<IFoo>("middle"));
    EXPECT_TRUE(root->HasBinding<IFoo>("left"));
}

TEST_F(ContainerTest, BindIfAbsentBindsOnlyWhenNothingWasBoundBefore) {
    auto prepared = New<OtherFoo>();
    root->Bind<IFoo>().FromInstance(prepared);  // an override installed first
    // Had this been bound as well, the Resolve of IFoo below would find two bindings and throw as
    // ambiguous.
    root->BindIfAbsent<IFoo>().To<Foo>().AsSingle();
    root->BindIfAbsent<IBar>().To<FooBar>().AsSingle();
    // The id is part of what counts as bound: IFoo without an id exists already, but IFoo with
    // "spare" does not, so this one is added.
    root->BindIfAbsent<IFoo>().WithId("spare").To<Foo>().AsSingle();

    EXPECT_EQ(root->Resolve<IFoo>(), Ref<IFoo>(prepared));  // one binding, not two
    EXPECT_TRUE(root->HasBinding<IBar>());
    EXPECT_EQ(root->Resolve<IFoo>("spare")->Say(), "foo");

    // Bindings of an ancestor do not count: the child binds its own.
    auto child = root->CreateChild("Child");
    child->BindIfAbsent<IFoo>().To<Foo>().AsSingle();
    EXPECT_EQ(child->Resolve<IFoo>()->Say(), "foo");
}

// Each parameter is optional, and the fields record which of them arrived.
class Tolerant final : public Object {
public:
    void Construct(std::optional<Ref<IFoo>> foo, std::optional<std::string> name, std::optional<int> count) {
        hasFoo = foo.has_value();
        this->name = name.value_or("none");
        this->count = count;
    }
    // Starts as true, so that the false expected later proves that Construct ran.
    bool hasFoo = true;
    std::string name;
    std::optional<int> count;
};

// Can be bound to IFoo but not made while IBar has no binding.
class NeedsFoo final : public IFoo {
public:
    void Construct(Ref<IBar> bar) {}
    std::string Say() const override { return "needs"; }
};

// IFoo and the string have no binding and come out empty, while the bound int arrives as 7.
TEST_F(ContainerTest, OptionalDependenciesAreEmptyWhenUnboundButFailuresStillSurface) {
    root->Bind<int>().FromInstance(7);
    auto tolerant = root->Instantiate<Tolerant>();
    EXPECT_FALSE(tolerant->hasFoo);
    EXPECT_EQ(tolerant->name, "none");
    EXPECT_EQ(tolerant->count, 7);
    EXPECT_FALSE(root->TryResolve<IFoo>());
    EXPECT_EQ(root->TryResolve<std::string>(), std::nullopt);
}

// Optional covers a missing binding of the contract itself. Here IFoo is bound and it is IBar, one
// step deeper, that is missing, so both the optional parameter and TryResolve must throw instead
// of reporting IFoo as absent.
TEST_F(ContainerTest, AnOptionalDependencyThatIsBoundButBrokenFails) {
    root->Bind<IFoo>().To<NeedsFoo>();
    EXPECT_THROW(root->Instantiate<Tolerant>(), ContainerError);
    EXPECT_THROW(root->TryResolve<IFoo>(), ContainerError);
}

class IView : public virtual Object {};
class View final : public IView {};
// The two strings stand on either side of a resolved parameter, so the result shows both which
// string went where and that IFoo did not use one up.
class Controller final : public Object {
public:
    void Construct(Ref<IView> view, std::string first, Ref<IFoo> foo, std::string second) {
        this->view = view;
        said = first + "," + foo->Say() + "," + second;
    }
    Ref<IView> view;
    std::string said;
};

// With (view, "a", "b") the view is matched by type, first takes "a", IFoo comes from the bindings
// and second takes "b", although a string is bound too.
TEST_F(ContainerTest, ExtraArgumentsAreTakenFirstInOrderAndTheRestIsResolved) {
    root->Bind<IFoo>().To<Foo>().AsSingle();
    root->Bind<std::string>().FromInstance("bound");
    auto view = New<View>();

    auto controller = root->Instantiate<Controller>(Arguments(view, "a", "b"));
    EXPECT_EQ(controller->view, Ref<IView>(view));
    EXPECT_EQ(controller->said, "a,foo,b");

    // One argument: the second string comes from the bindings.
    EXPECT_EQ(root->Instantiate<Controller>(Arguments(view, "a"))->said, "a,foo,bound");

    auto child = root->CreateChild("Child");
    // Arguments given with the binding are kept until the object is made and then handed out in
    // the same way.
    child->Bind<Controller>().AsSingle().WithArguments(view, "x", "y");
    EXPECT_EQ(child->Resolve<Controller>()->said, "x,foo,y");
}

// Builds controllers on demand, as a screen factory does.
class ControllerFactory final : public Object {
public:
    // A Handle instead of a Ref, because the container holds this single and a Ref back would make
    // the two own each other.
    void Construct(Handle<Container> container) { _container = container; }
    Ref<Controller> Build(Ref<IView> view) { return _container->Instantiate<Controller>(Arguments(view, "t", "u")); }

private:
    Handle<Container> _container;
};

// The factory is bound in the menu, so what it builds uses the menu's OtherFoo and not the root's
// Foo. That holds for Build as well, which runs long after the factory was made.
TEST_F(ContainerTest, AServiceReceivesTheContainerHoldingItsBinding) {
    root->Bind<IFoo>().To<Foo>().AsSingle();
    auto menu = root->CreateChild("Menu");
    menu->Bind<IFoo>().To<OtherFoo>().AsSingle();
    menu->Bind<ControllerFactory>().AsSingle();
    EXPECT_EQ(menu->Resolve<ControllerFactory>()->Build(New<View>())->said, "t,other,u");
    EXPECT_EQ(menu->Resolve<Container>(), menu);
}

// Foo has no Construct that could take the string. An argument left over is an error, so a wrong
// type or a surplus value is noticed at once.
TEST_F(ContainerTest, AnExtraArgumentNobodyTakesFails) {
    try {
        root->Instantiate<Foo>(Arguments(std::string("profiles_storage")));
        FAIL();
    } catch (const ContainerError& error) {
        EXPECT_STREQ(error.what(), "the extra argument string was not taken by Foo (Foo)");
    }
}

// Records its life in the journal under its own name.
template <char Letter>
class Life final : public IInitializable, public ITickable, public IDisposable, public Object {
public:
    // Called by the container when it makes the object, or by a test that prepares an instance
    // itself. Every other method needs the journal set here.
    void Construct(Handle<Journal> journal) {
        _journal = journal;
        Add("made");
    }
    void Initialize() override { Add("init"); }
    void Tick() override { Add("tick"); }
    void Dispose() override { Add("dispose"); }

private:
    // Writes the letter, a space and the event, such as "A made". Each letter is a separate type
    // and so has a binding of its own.
    void Add(const char* what) { _journal->lines.push_back(std::string(1, Letter) + " " + what); }
    Handle<Journal> _journal;
};
using LifeA = Life<'A'>;
using LifeB = Life<'B'>;
using LifeC = Life<'C'>;

// Makes C while B is made, so creation order differs from binding order.
class NeedsC final : public Object, public IInitializable {
public:
    // The parameter forces C to be made first. This class writes no "made" line, so just "C made"
    // appears at its place.
    void Construct(Handle<Journal> journal, Ref<LifeC> c) { _journal = journal; }
    void Initialize() override { _journal->lines.push_back("N init"); }

private:
    Handle<Journal> _journal;
};

// Has no lifecycle interface, so Start makes it on account of NonLazy alone.
class Eager final : public Object {
public:
    void Construct(Handle<Journal> journal) { journal->lines.push_back("eager made"); }
};
// Bound the same way but without NonLazy, it must stay unmade until someone resolves it.
class Lazy final : public Object {
public:
    void Construct(Handle<Journal> journal) { journal->lines.push_back("lazy made"); }
};

// Binding order is A, NeedsC, B, C, but C is made before B because NeedsC asks for it. Initialize
// must follow the bindings and not the creation, hence "C init" comes last. It also starts only
// after everything has been made, "eager made" included.
TEST_F(ContainerTest, StartMakesEagerAndLifecycleInstancesThenRunsTheLifecycleInBindingOrder) {
    root->Bind<LifeA>().AsSingle();
    root->Bind<NeedsC>().AsSingle();
    root->Bind<LifeB>().AsCached();
    root->Bind<LifeC>().AsSingle();
    root->Bind<Eager>().AsSingle().NonLazy();
    root->Bind<Lazy>().AsSingle();
    EXPECT_TRUE(Lines().empty());

    root->Start();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A made", "C made", "B made", "eager made", "A init", "N init",
                                                 "B init", "C init"}));
    journal->lines.clear();
    root->Tick();
    // NeedsC is initializable but not tickable, so it has no line here.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A tick", "B tick", "C tick"}));
    journal->lines.clear();
    root->Resolve<Lazy>();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"lazy made"}));
    // A started container accepts no more bindings, though it can still resolve, as Lazy has just
    // shown.
    EXPECT_THROW(root->Bind<Foo>(), ContainerError);
    journal->lines.clear();
    root->Dispose();
    // The reverse of the binding order A, B, C.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"C dispose", "B dispose", "A dispose"}));
    root->Dispose();  // once only
    EXPECT_EQ(Lines().size(), 3u);
}

// The container runs the lifecycle just for what it both made and holds. It did not make A, and it
// does not keep B, so neither gets an init, tick or dispose line.
TEST_F(ContainerTest, TransientsAndGivenInstancesBelongToOthers) {
    auto given = New<LifeA>();
    // Done by hand, since the container does not inject a given instance. If it did, "A made"
    // would appear twice.
    given->Construct(Handle<Journal>(journal));
    root->Bind<LifeA>().FromInstance(given);
    root->Bind<LifeB>();  // transient
    root->Start();
    auto transient = root->Resolve<LifeB>();
    root->Tick();
    root->Dispose();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A made", "B made"}));
}

// A disposed child no longer resolves anything, while the parent goes on working. Disposing the
// parent then takes its remaining live child first, so C goes before A.
TEST_F(ContainerTest, DisposingAChildLeavesTheParentAndDisposingTheParentDisposesLiveChildrenFirst) {
    root->Bind<LifeA>().AsSingle();
    root->Start();
    auto scene = root->CreateChild("Scene");
    scene->Bind<LifeB>().AsSingle();
    scene->Start();
    scene->Dispose();
    EXPECT_THROW(scene->Resolve<LifeB>(), ContainerError);
    EXPECT_TRUE(root->Resolve<LifeA>());

    auto other = root->CreateChild("Other");
    other->Bind<LifeC>().AsSingle();
    other->Start();
    journal->lines.clear();
    root->Dispose();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"C dispose", "A dispose"}));
    EXPECT_TRUE(other->IsDisposed());
}

// The layer is never started, ticked or disposed here; the root does all of it. The root finishes
// its own init before B is even made, ticks itself first and disposes the layer first.
TEST_F(ContainerTest, ASubContainerIsDrivenByItsParent) {
    root->Bind<LifeA>().AsSingle();
    auto layer = root->CreateSubContainer("Layer");
    layer->Bind<LifeB>().AsSingle();
    root->Start();
    root->Tick();
    root->Dispose();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A made", "A init", "B made", "B init", "A tick", "B tick",
                                                 "B dispose", "A dispose"}));
}

class FailingDispose final : public Object, public IDisposable {
public:
    void Dispose() override { throw std::runtime_error("disk gone"); }
};

// Disposal runs in reverse, so the failing service goes first and A after it. A's line proves that
// the rest was still disposed, and the exception keeps its own type on the way to the caller.
TEST_F(ContainerTest, AFailingDisposeStillDisposesTheRestAndIsReported) {
    root->Bind<LifeA>().AsSingle();
    root->Bind<FailingDispose>().AsSingle().NonLazy();
    root->Start();
    journal->lines.clear();
    EXPECT_THROW(root->Dispose(), std::runtime_error);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A dispose"}));
}

// The chain of the message: Game needs AudioController, which needs IFoo.
class AudioController final : public Object {
public:
    void Construct(Ref<IFoo> foo) {}
};
class Game final : public Object {
public:
    void Construct(Ref<AudioController> audio) {}
};
class IA : public virtual Object {};
class IB : public virtual Object {};
// A needs IB and B needs IA, which closes a circle. B asks for a Handle, but a Handle has to be
// resolved as well, so it does not break the circle.
class A final : public IA {
public:
    void Construct(Ref<IB> b) {}
};
class B final : public IB {
public:
    void Construct(Handle<IA> a) {}
};
class IUnmade : public virtual Object {
public:
    virtual void Go() = 0;
};
// Bound as a transient, it would be made without end if the container did not notice that it is
// already being built.
class Self final : public Object {
public:
    void Construct(Ref<Self> self) {}
};

// The brackets at the end of each message list the types being built, outermost first. The cases
// share one root, so each message also shows that the failure before it left nothing behind in the
// chain.
TEST_F(ContainerTest, FailuresNameTheirChain) {
    struct Case {
        const char* name;
        std::function<void(Container&)> act;
        std::string message;
    };
    std::vector<Case> cases = {
        {"missing", [](Container& c) { c.Instantiate<Game>(); },
         "no binding for IFoo (Game -> AudioController -> IFoo)"},
        {"missing with id", [](Container& c) { c.Resolve<IFoo>("left"); },
         "no binding for IFoo with id \"left\" (IFoo)"},
        {"circular", [](Container& c) { c.Resolve<IA>(); }, "circular binding for IA (IA -> IB -> IA)"},
        {"circular transient", [](Container& c) { c.Resolve<Self>(); }, "circular binding for Self (Self -> Self)"},
        {"ambiguous", [](Container& c) { c.Resolve<IHandler>(); },
         "2 bindings for IHandler, where one was expected (IHandler)"},
        {"empty method", [](Container& c) { c.Resolve<IBar>(); }, "the method bound to IBar gave nothing (IBar)"},
        {"wrong type", [](Container& c) { c.Resolve<IView>(); },
         "wrong type: the Object bound to IView does not implement IView (IView)"},
        {"no source", [](Container& c) { c.Resolve<IUnmade>(); },
         "the binding of IUnmade says nothing about what to make (IUnmade)"},
    };
    // IFoo is left unbound on purpose, since both "missing" cases depend on it.
    root->Bind<AudioController>().AsSingle();
    root->Bind<IA>().To<A>().AsSingle();
    root->Bind<IB>().To<B>().AsSingle();
    root->Bind<Self>();
    // Two bindings without an id make a single Resolve ambiguous; the message gives their number.
    root->Bind<IHandler>().To<GamesHandler>();
    root->Bind<IHandler>().To<ScreenHandler>();
    root->Bind<IBar>().FromMethod([](Container&) { return Ref<FooBar>(); });
    // IUnmade is abstract, so unlike Self above it cannot stand for itself and would need a To or
    // a source.
    root->Bind<IUnmade>();
    // Returned as a plain Object, so the mismatch between Foo and IView cannot show until the
    // method has run.
    root->Bind<IView>().FromMethod([](Container&) { return Ref<Object>(New<Foo>()); });
    for (auto& test : cases) {
        SCOPED_TRACE(test.name);
        try {
            test.act(*root);
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << "no error";
        } catch (const ContainerError& error) {
            EXPECT_EQ(error.what(), test.message);
        }
    }
}

// The static type here is just Object, so whether it implements the contract can be decided only
// at run time. For an instance this happens in FromInstance itself and not at the first Resolve.
TEST_F(ContainerTest, AnInstanceKnownByABaseIsCheckedWhenBound) {
    Ref<Object> view = New<View>();
    root->Bind<IView>().FromInstance(view);
    EXPECT_EQ(root->Resolve<IView>().Raw(), dynamic_cast<IView*>(view.Raw()));
    try {
        root->Bind<IFoo>().FromInstance(view);
        FAIL();
    } catch (const ContainerError& error) {
        EXPECT_STREQ(error.what(), "wrong type: the Object bound to IFoo does not implement IFoo (IFoo)");
    }
    // A null instance is refused as well, and neither failed attempt may leave a half-made binding
    // behind, which the next line checks.
    EXPECT_THROW(root->Bind<IFoo>().FromInstance(Ref<Foo>()), ContainerError);
    EXPECT_FALSE(root->HasBinding<IFoo>());
}

// Names drop namespaces, const and references, since they appear in the error messages that the
// tests above compare.
TEST(TypeKeyTest, NamesReadAsTheCodeDoes) {
    EXPECT_EQ(TypeOf<Ref<IFoo>>().Name(), "Ref<IFoo>");
    EXPECT_EQ(TypeOf<const std::string&>().Name(), "string");
    EXPECT_EQ(TypeOf<std::vector<int>>(), TypeOf<std::vector<int>>());
    EXPECT_NE(TypeOf<IFoo>(), TypeOf<IBar>());
}

}  // namespace
}  // namespace engine
