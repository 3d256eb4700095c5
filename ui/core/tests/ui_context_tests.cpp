/*
 * Drives one UIContext with four controllers, three of them windows and one a popup, and compares
 * what it does with written-out lists. Initialize, Complete and Dispose calls land in the journal,
 * change reports in changes, and the back stack is read as names. Take empties a list while
 * reading it, so an expectation covers only what happened since the last one. The opening counters
 * are static and outlive a context, so the fixture resets them before and after each test.
 */
#include "core/common/testing/core_test.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "ui/core/ui_context.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ui::core {
namespace {

using ::core::conditions::ConditionsCounterRegister;

// A controller that writes what happens to it into a shared journal.
class JournalController final : public IScreenController {
public:
    // The journal is shared by reference, so the entries of all controllers form one sequence; it
    // must outlive them.
    JournalController(ScreenType key, std::vector<std::string>& journal) : _key(key), _journal(journal) {}

    ScreenType ScreenKey() const override { return _key; }
    engine::Event<engine::EnumKey, ScreenDataPtr>& ScreenRequested() override { return _screenRequested; }
    engine::Event<ScreenDataPtr>& PreviousWindowRequested() override { return _previousWindowRequested; }
    void Initialize(const ScreenDataPtr& data) override {
        _journal.push_back("init " + engine::EnumName(_key) + (data ? " from " + data->From() : ""));
        // Called after the entry is written, so screens opened from inside the hook are journalled
        // after this one.
        if (onInitialize) onInitialize();
    }
    void Complete() override { _journal.push_back("complete " + engine::EnumName(_key)); }
    void Dispose() override { _journal.push_back("dispose " + engine::EnumName(_key)); }

    // Carries no data, so the screen opened by it is journalled without a "from".
    void Request(ScreenType key) { _screenRequested.Raise(key, nullptr); }
    void Back() { _previousWindowRequested.Raise(nullptr); }

    std::function<void()> onInitialize;

private:
    ScreenType _key;
    std::vector<std::string>& _journal;
    engine::Event<engine::EnumKey, ScreenDataPtr> _screenRequested;
    engine::Event<ScreenDataPtr> _previousWindowRequested;
};

// A rule must be set before the first change is asked for, since calling an empty std::function
// throws. Returning true takes the change over.
class RuleInterrupter final : public ITransitionScreenInterrupter {
public:
    std::function<bool(const OptionalScreenKey&, const engine::EnumKey&)> rule;
    bool TryToInterrupt(const OptionalScreenKey& current, const engine::EnumKey& next) override {
        return rule(current, next);
    }
};

constexpr ScreenType Home = ScreenType::GameSelection;
constexpr ScreenType A = ScreenType::Settings;
constexpr ScreenType B = ScreenType::Printables;
constexpr ScreenType P = ScreenType::ParentalGate;

// Gives "null" for no key, so a first opening reads "null>GameSelection".
std::string Name(const OptionalScreenKey& key) { return key ? key->Name() : "null"; }

class UIContextTest : public ::core::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        ConditionsCounterRegister::Reset();
        // Must come before Initialize, which takes these controllers.
        home = engine::New<JournalController>(Home, journal);
        a = engine::New<JournalController>(A, journal);
        b = engine::New<JournalController>(B, journal);
        p = engine::New<JournalController>(P, journal);
        // The first list holds the windows, the second the popups, and the last argument names the
        // home window, at which the history starts again.
        context.Initialize({home, a, b}, {p}, Home);
        // Added before any listener of a test, so changes hears a report ahead of those.
        context.ScreenChanged().Add(
            [this](OptionalScreenKey from, engine::EnumKey to) { changes.push_back(Name(from) + ">" + to.Name()); });
        context.ContextHidden().Add([this] { journal.push_back("hidden"); });
    }
    void TearDown() override {
        ConditionsCounterRegister::Reset();
        CoreTest::TearDown();
    }
    // Oldest first: the last name is the current window and the one before it the previous window.
    std::vector<std::string> BackStack() const {
        std::vector<std::string> names;
        for (auto& key : context.PreviousWindowsStack()) names.push_back(key.Name());
        return names;
    }
    std::vector<std::string> Take(std::vector<std::string>& lines) { return std::exchange(lines, {}); }

    // Declared before the controllers and the context, so both lists are still there when those
    // are destroyed.
    std::vector<std::string> journal;
    std::vector<std::string> changes;
    engine::Ref<JournalController> home, a, b, p;
    UIContext context;
};

using Lines = std::vector<std::string>;

TEST_F(UIContextTest, WindowsBuildTheBackStackAndGoingBackUnwindsItToTheHomeWindowThenHides) {
    EXPECT_FALSE(context.CurrentWindowKey());
    EXPECT_FALSE(context.PreviousWindowKey());

    context.ShowScreen(Home, nullptr);
    context.ShowScreen(A, std::make_shared<ScreenData>("Home"));
    // The request comes from a controller that is not on screen: the context listens to all of
    // them from Initialize on.
    b->Request(B);  // a controller's request reaches the context
    EXPECT_EQ(BackStack(), (Lines{"GameSelection", "Settings", "Printables"}));
    EXPECT_EQ(Name(context.CurrentWindowKey()), "Printables");
    EXPECT_EQ(Name(context.PreviousWindowKey()), "Settings");
    EXPECT_EQ(Take(changes), (Lines{"null>GameSelection", "GameSelection>Settings", "Settings>Printables"}));
    EXPECT_EQ(Take(journal), (Lines{"init GameSelection", "complete GameSelection", "init Settings from Home",
                                    "complete Settings", "init Printables"}));

    b->Back();
    EXPECT_EQ(BackStack(), (Lines{"GameSelection", "Settings"}));
    // The first key is the window now below the top of the back stack, not the one just left. With
    // GameSelection and Settings left on the stack, the report is "GameSelection>Settings", and
    // Printables does not appear.
    EXPECT_EQ(Take(changes), (Lines{"GameSelection>Settings"}));
    EXPECT_EQ(Take(journal), (Lines{"complete Printables", "init Settings"}));

    context.ShowPreviousWindow(std::make_shared<ScreenData>("back"));
    EXPECT_EQ(BackStack(), (Lines{"GameSelection"}));
    // Home is alone on the stack, so there is no window below it to name.
    EXPECT_EQ(Take(changes), (Lines{"null>GameSelection"}));
    EXPECT_EQ(Take(journal), (Lines{"complete Settings", "init GameSelection from back"}));

    // With no window to go back to, the last one is completed and the context reports itself
    // hidden, without a change report.
    context.ShowPreviousWindow(nullptr);
    EXPECT_TRUE(BackStack().empty());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Take(journal), (Lines{"complete GameSelection", "hidden"}));

    // A hidden context opens again with a new history.
    context.ShowScreen(A, nullptr);
    EXPECT_EQ(BackStack(), (Lines{"Settings"}));
    EXPECT_EQ(Take(changes), (Lines{"null>Settings"}));
}

TEST_F(UIContextTest, APopupLiesOverTheWindowAndIsCompletedFirstByTheNextWindow) {
    context.ShowScreen(Home, nullptr);
    context.ShowScreen(A, nullptr);
    Take(journal);
    Take(changes);

    context.ShowScreen(P, nullptr);
    // The popup is not put on the back stack and the window under it is not completed. The report
    // again names the window below the top, hence GameSelection and not Settings.
    EXPECT_EQ(BackStack(), (Lines{"GameSelection", "Settings"}));
    EXPECT_EQ(Take(changes), (Lines{"GameSelection>ParentalGate"}));
    EXPECT_EQ(Take(journal), (Lines{"init ParentalGate"}));

    context.ShowScreen(B, nullptr);
    EXPECT_EQ(Take(journal), (Lines{"complete ParentalGate", "complete Settings", "init Printables"}));
}

TEST_F(UIContextTest, OpeningTheCurrentWindowAgainCompletesCountsAndPushesItAgain) {
    context.ShowScreen(Home, nullptr);
    context.ShowScreen(A, nullptr);
    context.ShowScreen(A, nullptr);
    context.ShowScreen(P, nullptr);
    EXPECT_EQ(BackStack(), (Lines{"GameSelection", "Settings", "Settings"}));
    // Settings is completed and initialized again although it was already current; the popup after
    // it completes nothing.
    EXPECT_EQ(Take(journal), (Lines{"init GameSelection", "complete GameSelection", "init Settings",
                                    "complete Settings", "init Settings", "init ParentalGate"}));
    // Both openings of Settings count, and the popup is counted like a window.
    EXPECT_EQ(ConditionsCounterRegister::GetCounter("Settings", false), 2);
    EXPECT_EQ(ConditionsCounterRegister::GetCounter("Settings", true), 2);
    EXPECT_EQ(ConditionsCounterRegister::GetCounter("ParentalGate", true), 1);

    // Opening the home window again forgets the history.
    context.ShowScreen(Home, nullptr);
    // The three entries GameSelection, Settings, Settings shrink to one, instead of a fourth being
    // pushed.
    EXPECT_EQ(BackStack(), (Lines{"GameSelection"}));
}

TEST_F(UIContextTest, AnInterrupterThatTakesTheChangeOverLeavesEverythingAsItWas) {
    auto interrupter = std::make_shared<RuleInterrupter>();
    std::vector<std::string> asked;
    interrupter->rule = [&](const OptionalScreenKey& current, const engine::EnumKey& next) {
        asked.push_back(Name(current) + ">" + next.Name());
        return next == engine::EnumKey(B);
    };
    context.AddInterrupter(interrupter);
    // The inner catch checks the message and throws on, so that the macro around it still sees the
    // exception.
    EXPECT_THROW(
        try { context.AddInterrupter(interrupter); } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "interrupter already added!");
            throw;
        },
        std::logic_error);

    context.ShowScreen(Home, nullptr);
    context.ShowScreen(A, nullptr);
    Take(journal);
    Take(changes);
    context.ShowScreen(B, nullptr);
    EXPECT_EQ(asked.back(), "Settings>Printables");
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(changes.empty());
    // The interrupter is asked before the opening is counted, so a change it takes over leaves the
    // counter at 0.
    EXPECT_EQ(ConditionsCounterRegister::GetCounter("Printables", false), 0);

    // Going back from B to A when reopening A is taken over: both keys stay off the back stack.
    context.ShowScreen(P, nullptr);  // not interrupted
    interrupter->rule = [](const OptionalScreenKey&, const engine::EnumKey& next) {
        return next == engine::EnumKey(Home);
    };
    // Going back takes both Settings and GameSelection off the stack, expecting the opening of
    // GameSelection to push it again. The rule stops that opening, so nothing is left.
    context.ShowPreviousWindow(nullptr);
    EXPECT_TRUE(BackStack().empty());
}

TEST_F(UIContextTest, ScreensOpenedFromInsideAChangeOrAnInitializeSeeTheStacksAsLeftSoFar) {
    context.ShowScreen(Home, nullptr);
    Take(changes);
    Take(journal);

    // A listener that opens the popup whenever A becomes the window; later listeners still hear
    // the outer change.
    UIContext* ctx = &context;
    // The token is kept so that this listener can be removed before the second half of the test.
    auto listener = context.ScreenChanged().Add([ctx](OptionalScreenKey, engine::EnumKey to) {
        if (to == engine::EnumKey(A)) ctx->ShowScreen(P, nullptr);
    });
    std::vector<std::string> late;
    context.ScreenChanged().Add(
        [&](OptionalScreenKey from, engine::EnumKey to) { late.push_back(Name(from) + ">" + to.Name()); });
    context.ShowScreen(A, nullptr);
    // The fixture's listener comes before the one that opens the popup, so it hears Settings
    // first. The late one comes after it, so the nested report for the popup reaches it before the
    // outer one for Settings.
    EXPECT_EQ(Take(changes), (Lines{"GameSelection>Settings", "GameSelection>ParentalGate"}));
    EXPECT_EQ(late, (Lines{"GameSelection>ParentalGate", "GameSelection>Settings"}));
    EXPECT_EQ(Take(journal), (Lines{"complete GameSelection", "init Settings", "init ParentalGate"}));
    // The next part opens A again, which would otherwise bring up the popup too.
    context.ScreenChanged().Remove(listener);

    // An Initialize that opens another window: the outer report comes after, reading the back
    // stack the nested open left, and still names the outer key.
    b->onInitialize = [ctx] { ctx->ShowScreen(A, nullptr); };
    context.ShowScreen(B, nullptr);
    // The nested opening leaves Printables below Settings on the stack. Both reports read that
    // stack, so the outer one names Printables on both sides.
    EXPECT_EQ(Take(changes), (Lines{"Printables>Settings", "Printables>Printables"}));
    EXPECT_EQ(BackStack(), (Lines{"GameSelection", "Settings", "Printables", "Settings"}));
}

TEST_F(UIContextTest, BadKeysFailAndDisposeDisconnectsThenDisposesWindowsFirst) {
    // An empty key is refused before anything is pushed, as the next line checks.
    EXPECT_THROW(context.ShowScreen(engine::EnumKey(), nullptr), std::invalid_argument);
    EXPECT_TRUE(context.CurrentScreensStack().empty());

    // A key no controller holds is counted and pushed before the lookup fails.
    EXPECT_THROW(context.ShowScreen(ScreenType::Survey, nullptr), std::logic_error);
    EXPECT_EQ(ConditionsCounterRegister::GetCounter("Survey", false), 1);
    EXPECT_EQ(context.CurrentScreensStack().size(), 1u);
    Take(journal);

    context.Dispose();
    context.Dispose();
    // Two Dispose calls give one entry per controller: the windows in the order they were passed
    // in, then the popup.
    EXPECT_EQ(Take(journal),
              (Lines{"dispose GameSelection", "dispose Settings", "dispose Printables", "dispose ParentalGate"}));
    // The event is still raised, but the context no longer listens, so no screen opens.
    a->Request(B);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace ui::core
