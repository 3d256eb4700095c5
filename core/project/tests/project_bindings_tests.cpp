/*
 * Tries overrides on real containers and the validator on lists of names. Two small contracts
 * cover the two forms of Override: IClock is held by shared pointer, IPinger is a container
 * object. Their implementations answer differently, so a resolved value tells which binding won.
 * AppInstaller plays the app's own installer and has to run after the overrider.
 */
#include "core/project/project_bindings.hpp"
#include "foundation/log/dev_log.hpp"

#include <gtest/gtest.h>

namespace core::project {
namespace {

// Not an engine::Object, so Override takes a std::shared_ptr and the binding is keyed by
// std::shared_ptr<IClock>, not by IClock.
class IClock {
public:
    virtual ~IClock() = default;
    virtual int Now() const = 0;
};
// The number tells the clocks apart: 42 is the override, 1 the installer's own.
class FixedClock final : public IClock {
public:
    explicit FixedClock(int now) : _now(now) {}
    int Now() const override { return _now; }

private:
    int _now;
};
// Derives from engine::Object, which selects the Override form that takes a Ref and keys the
// binding by the contract itself.
class IPinger : public engine::Object {
public:
    virtual bool Ping() = 0;
};
// Used as the override; its false marks it against the installer's LoudPinger.
class QuietPinger final : public IPinger {
public:
    bool Ping() override { return false; }
};
class LoudPinger final : public IPinger {
public:
    bool Ping() override { return true; }
};

// The installer after the overrider: binds its own pinger only when none is bound, and a clock
// always.
class AppInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::Container& container) override {
        // Looks at what is bound at this moment, so an override installed later would not hold it
        // back.
        container.BindIfAbsent<IPinger>().To<LoudPinger>().AsSingle();
        container.Bind<std::shared_ptr<IClock>>().FromInstance(
            std::shared_ptr<IClock>(std::make_shared<FixedClock>(1)));
    }
};

TEST(BindingsInstallerOverriderTest, OverridesChainAndTakeThePlaceOfBindingsMadeOnlyWhenUnbound) {
    std::vector<std::string> lines;
    foundation::DevLog::Reset();  // off: every line reaches the unhandled listeners
    // The listener holds a reference to the local lines, so it is removed before the test ends.
    auto listener =
        foundation::DevLog::AddUnhandledLogReceived([&](const foundation::LoggedMessage& message, const std::string&,
                                                        foundation::LogType) { lines.push_back(message.text); });
    auto quiet = engine::New<QuietPinger>();
    auto clock = std::make_shared<FixedClock>(42);
    BindingsInstallerOverrider overrider;
    EXPECT_FALSE(overrider.HasOverride<IPinger>());
    overrider.Override<IPinger>(quiet).Override<IClock>(clock);
    EXPECT_TRUE(overrider.HasOverride<IPinger>());
    EXPECT_TRUE(overrider.HasOverride<IClock>());

    auto container = engine::New<engine::Container>("Project");
    AppInstaller app;
    // This order is the point of the test: the pinger override must be bound before the app's
    // installer checks for one.
    overrider.InstallBindings(*container);
    app.InstallBindings(*container);
    container->Start();
    EXPECT_EQ(container->Resolve<IPinger>().Raw(), quiet.Raw()) << "the override, not the installer's own";
    // A contract the installer binds in any case ends with two bindings, the override first.
    auto clocks = container->ResolveAll<std::shared_ptr<IClock>>();
    // ASSERT stops the test here on a wrong count, before clocks[0] could read past an empty list.
    ASSERT_EQ(clocks.size(), 2u);
    EXPECT_EQ(clocks[0]->Now(), 42);
    container->Dispose();
    EXPECT_FALSE(quiet->IsDestroyed()) << "a given instance belongs to the giver";

    foundation::DevLog::RemoveUnhandledLogReceived(listener);
    foundation::DevLog::Reset();
    // One line per override, in the order given: the pinger, then the clock. The pieces are
    // searched for separately because each is coloured on its own.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Injecting override:"), std::string::npos);
    EXPECT_NE(lines[0].find("IPinger"), std::string::npos);
    EXPECT_NE(lines[0].find(" → "), std::string::npos);
    EXPECT_NE(lines[0].find("QuietPinger"), std::string::npos);
    EXPECT_NE(lines[1].find("FixedClock"), std::string::npos);

    // Without overrides the installer's own binding stands.
    overrider.ResetAll();
    EXPECT_FALSE(overrider.HasOverride<IPinger>());
    auto plain = engine::New<engine::Container>("Project");
    // With the list empty this binds nothing, so the installer finds no pinger and binds
    // LoudPinger, whose Ping is true.
    overrider.InstallBindings(*plain);
    app.InstallBindings(*plain);
    plain->Start();
    EXPECT_TRUE(plain->Resolve<IPinger>()->Ping());
    plain->Dispose();
}

TEST(BindingsInstallerOverriderTest, ASecondOverrideOfAContractFailsAndKeepsTheFirst) {
    BindingsInstallerOverrider overrider;
    auto first = engine::New<QuietPinger>();
    overrider.Override<IPinger>(first);
    try {
        // FAIL returns from the test instead of throwing, so the catch below sees nothing but the
        // overrider's exception.
        overrider.Override<IPinger>(engine::New<LoudPinger>());
        FAIL() << "a second override was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     "An override for type IPinger already exists. Use a different instance or reset the overrides.");
    }
    // IClock has no override yet, so the null instance alone can be the reason for this refusal.
    EXPECT_THROW(overrider.Override<IClock>(std::shared_ptr<FixedClock>()), std::invalid_argument);
    EXPECT_EQ(overrider.Count(), 1u);
    auto container = engine::New<engine::Container>("Project");
    overrider.InstallBindings(*container);
    container->Start();
    // False is QuietPinger's answer: the refused LoudPinger left no trace in the container.
    EXPECT_FALSE(container->Resolve<IPinger>()->Ping());
    container->Dispose();
}

TEST(ProjectContextValidatorTest, BothInstallersOnceEachWithTheOverriderFirst) {
    using Names = std::vector<std::string>;
    // A list of installer names and the exact faults expected for it, in order.
    struct Case {
        Names installers;
        Names faults;
    };
    const std::string lacksOverrider = "The project context lacks the installer ProjectInstallerOverrider.";
    const std::string lacksInstaller = "The project context lacks the installer ProjectInstaller.";
    const std::string order =
        "The installer ProjectInstallerOverrider must come before ProjectInstaller, or its overrides cannot take "
        "the place of the bindings ProjectInstaller makes only when unbound.";
    // Other names in between do not matter. An empty list gives both lacking faults, the
    // overrider's first, and no order fault. With the installer listed twice, its first place, 1,
    // is still after the overrider's 0, so only the repetition is reported.
    const Case cases[] = {
        {{"ProjectInstallerOverrider", "ProjectInstaller"}, {}},
        {{"Other", "ProjectInstallerOverrider", "More", "ProjectInstaller"}, {}},
        {{"ProjectInstaller"}, {lacksOverrider}},
        {{"ProjectInstallerOverrider"}, {lacksInstaller}},
        {{}, {lacksOverrider, lacksInstaller}},
        {{"ProjectInstaller", "ProjectInstallerOverrider"}, {order}},
        {{"ProjectInstallerOverrider", "ProjectInstaller", "ProjectInstaller"},
         {"The project context lists the installer ProjectInstaller twice."}},
    };
    for (const auto& [installers, faults] : cases) {
        // Prints the list with a failure, since all cases share one expectation.
        SCOPED_TRACE(::testing::PrintToString(installers));
        EXPECT_EQ(ProjectContextValidator::Validate(installers), faults);
    }
}

}  // namespace
}  // namespace core::project
