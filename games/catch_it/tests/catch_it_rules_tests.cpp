// The rules of catch-it that need no scene: the characters' state machine and its logged
// misuses, the level look-ups and star counts, the basket colours of consecutive levels, the
// movement steps and the clips the game's keys play.

#include "foundation/log/dev_log.hpp"
#include "games/catch_it/baskets.hpp"
#include "games/catch_it/catch_it_data.hpp"
#include "games/catch_it/catch_it_helpers.hpp"
#include "games/catch_it/catch_it_scene.hpp"
#include "games/catch_it/character_states.hpp"
#include "games/catch_it/fsm.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace games::catch_it {
namespace {

// Error has to be named by the caller, while Call is deduced. An exception of an unrelated type is
// not caught here and leaves through the caller.
template <class Error, class Call>
std::string MessageOf(Call call) {
    try {
        call();
    } catch (const Error& error) {
        return error.what();
    }
    // Returned when the call throws nothing, so a comparison with an expected message fails with
    // readable text instead of passing.
    return "no error";
}

// The lines the developer log receives while the fixture lives.
class LogLines {
public:
    LogLines() {
        // Resetting before listening and again after unregistering keeps one test's log state from
        // reaching the next.
        foundation::DevLog::Reset();
        // The listener captures this and appends to lines. A message without a line break is kept
        // whole, because find then gives npos and substr takes everything.
        _id = foundation::DevLog::AddUnhandledLogReceived(
            [this](const foundation::LoggedMessage& message, const std::string&, foundation::LogType) {
                // The line without the place it was logged from.
                lines.push_back(message.text.substr(0, message.text.find('\n')));
            });
    }
    ~LogLines() {
        // The listener must go before the members die, or a later message would be written into a
        // destroyed vector.
        foundation::DevLog::RemoveUnhandledLogReceived(_id);
        foundation::DevLog::Reset();
    }
    // A copy would hold the same listener id and remove it a second time, while the lambda went on
    // pointing at the first object.
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    std::vector<std::string> lines;

private:
    foundation::LogListenerId _id{};
};

// Counts the calls the machine makes on a state, so a test can tell entering, leaving, resetting
// and acting apart. Its frame work is an already completed task, so nothing has to be awaited.
class CountingState : public FSMState {
public:
    explicit CountingState(StateID id) : FSMState(id) {}
    void DoBeforeEntering() override { ++entered; }
    void DoBeforeLeaving() override { ++left; }
    void Clear() override { ++cleared; }
    void Act() override { ++acted; }
    engine::Task<> UpdateActAsync() override { return engine::Task<>::Completed(); }
    int entered = 0, left = 0, cleared = 0, acted = 0;
};

// Adds no behaviour; it exists to give GetState a class derived from CountingState to tell apart.
class OtherState final : public CountingState {
public:
    using CountingState::CountingState;
};

TEST(CatchItStateMachine, TheFirstStateIsCurrentWithoutEnteringAndTransitionsEnterAndLeave) {
    LogLines log;
    FSMSystem machine;
    auto run = engine::New<CountingState>(StateID::PingPongMove);
    auto drag = engine::New<CountingState>(StateID::Drag);
    run->AddTransition(Transition::TransitToDrag, StateID::Drag);
    // Mapped on purpose to an id that no state in this machine bears, for the id-only change
    // below.
    run->AddTransition(Transition::TransitToTap, StateID::Tap);
    machine.AddState(run);
    machine.AddState(drag);
    EXPECT_EQ(machine.CurrentState(), run.Raw());
    // Neither counter goes below zero, so a sum of 0 shows that both are 0.
    EXPECT_EQ(run->entered + run->acted, 0);

    machine.PerformTransition(Transition::TransitToTap);
    EXPECT_EQ(machine.CurrentStateID(), StateID::Tap) << "a target no state bears changes only the id";
    EXPECT_EQ(machine.CurrentState(), run.Raw());
    EXPECT_EQ(run->left, 0);

    // The id now says Tap while the current object is still run. The transition is answered from
    // run's own map, so it succeeds and brings id and object back together.
    machine.PerformTransition(Transition::TransitToDrag);
    EXPECT_EQ(machine.CurrentState(), drag.Raw());
    EXPECT_EQ(run->left, 1);
    EXPECT_EQ(drag->entered, 1);
    machine.ClearStates();
    // The reset reaches run, which was already left, as well as the current drag.
    EXPECT_EQ(run->cleared + drag->cleared, 2);
    EXPECT_EQ(machine.CurrentState(), drag.Raw());
    // Moving to the unborne Tap id is not treated as a misuse: it leaves no line in the log.
    EXPECT_TRUE(log.lines.empty());
}

// Eight misuses are made in order and the log must hold exactly their eight lines in that order,
// so a step added here needs its line at the same place in the list.
TEST(CatchItStateMachine, MisusesAreLoggedAndChangeNothing) {
    LogLines log;
    FSMSystem machine;
    machine.PerformTransition(Transition::TransitToDrag);
    machine.AddState({});
    auto run = engine::New<CountingState>(StateID::PingPongMove);
    run->AddTransition(Transition::NullTransition, StateID::Drag);
    run->AddTransition(Transition::TransitToDrag, StateID::NullStateID);
    run->AddTransition(Transition::TransitToDrag, StateID::Drag);
    // The second target for a mapped transition is refused, so the lookup below still gives Drag,
    // not Return.
    run->AddTransition(Transition::TransitToDrag, StateID::Return);
    EXPECT_EQ(run->GetOutputState(Transition::TransitToDrag), StateID::Drag);
    machine.AddState(run);
    // A different object with the same id: duplicates are told by id, not by address, and the list
    // stays at one state.
    machine.AddState(engine::New<CountingState>(StateID::PingPongMove));
    machine.PerformTransition(Transition::NullTransition);
    // A real transition that run never mapped, unlike the null one before it.
    machine.PerformTransition(Transition::TransitToReturn);
    EXPECT_EQ(machine.CurrentStateID(), StateID::PingPongMove);
    EXPECT_EQ(machine.States().size(), 1u);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "FSM ERROR: Current state is null",
                             "FSM ERROR: Null reference is not allowed",
                             "FSMState ERROR: NullTransition is not allowed for a real transition",
                             "FSMState ERROR: NullStateID is not allowed for a real ID",
                             "FSMState ERROR: State PingPongMove already has transition TransitToDragImpossible to "
                             "assign to another state",
                             "FSM ERROR: Impossible to add state PingPongMove because state has already been added",
                             "FSM ERROR: NullTransition is not allowed for a real transition",
                             "FSM ERROR: State PingPongMove does not have a target state  for transition "
                             "TransitToReturn",
                         }));
}

// Both ways of failing give null and the same wording: no state with the id, and a state of
// another class. The successful lookups in between add nothing, so the count stays at 1 until the
// last two calls bring it to 3.
TEST(CatchItStateMachine, GetStateFindsItsClassOrDerivedAndLogsAnythingElse) {
    LogLines log;
    FSMSystem machine;
    EXPECT_EQ(machine.GetState<CountingState>(StateID::Drag), nullptr);
    auto other = engine::New<OtherState>(StateID::Drag);
    auto plain = engine::New<CountingState>(StateID::Return);
    machine.AddState(other);
    machine.AddState(plain);
    EXPECT_EQ(machine.GetState<CountingState>(StateID::Drag), other.Raw()) << "a derived class is a T";
    EXPECT_EQ(machine.GetState<OtherState>(StateID::Drag), other.Raw());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(machine.GetState<OtherState>(StateID::Return), nullptr);
    EXPECT_EQ(machine.GetState<OtherState>(StateID::RunAway), nullptr);
    ASSERT_EQ(log.lines.size(), 3u);
    const std::string expected =
        "FSM ERROR: State with ID Return is not of type games::catch_it::(anonymous "
        "namespace)::OtherState";
    EXPECT_EQ(log.lines[0],
              "FSM ERROR: State with ID Drag is not of type games::catch_it::(anonymous "
              "namespace)::CountingState");
    EXPECT_EQ(log.lines[1], expected);
    EXPECT_EQ(log.lines[2],
              "FSM ERROR: State with ID RunAway is not of type games::catch_it::(anonymous "
              "namespace)::OtherState");
}

TEST(CatchItData, TheFirstLevelAndRowWinAndMissingOnesFailWithTheirMessages) {
    LevelsDataStorage storage;
    // Two levels share the id "1" and differ in environment, which shows which of them the look-up
    // returns.
    storage.LevelsData = {{"1", EnvironmentType::Garden, {}}, {"1", EnvironmentType::Desert, {}}};
    LevelDifficultyData first;
    first.DifficultyType = DifficultyType::Easy;
    first.BasketAmount = 1;
    LevelDifficultyData second = first;
    second.BasketAmount = 2;
    storage.LevelDifficultyDatas = {first, second};
    EXPECT_EQ(storage.GetLevelData("1").EnvironmentType, EnvironmentType::Garden);
    EXPECT_EQ(storage.GetLevelDifficultyData(DifficultyType::Easy).BasketAmount, 1);
    EXPECT_EQ(MessageOf<std::invalid_argument>([&] { storage.GetLevelData("2"); }),
              "Level data for 2 not found in levels data storage.");
    EXPECT_EQ(MessageOf<std::invalid_argument>([&] { storage.GetLevelDifficultyData(DifficultyType::Hard); }),
              "Level difficulty data for Hard not found in levels data storage.");
    EnvironmentSpawner spawner;
    // Compares just the start of the message. With position 0, rfind can match at index 0 or not
    // at all, so a call that throws nothing gives npos and fails.
    EXPECT_EQ(
        MessageOf<std::invalid_argument>([&] { spawner.CreateEnvironment(nullptr); }).rfind("Environment data for", 0),
        0u);
}

TEST(CatchItData, StarCountsCoverTheirWholeRangeBothEndsIncluded) {
    LevelDifficultyData row;
    row._minimalStarsOnBasket = 1;
    row._maximumStartsOnBasket = 3;
    std::set<int> seen;
    // Were the three values equally likely, the chance that 200 draws miss one of them would be
    // about 2 in 10^35, so the random draw does not make the test flaky.
    for (int draw = 0; draw < 200; ++draw) seen.insert(row.GetBasketStarsAmount());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // A range whose ends meet is valid and gives its single value.
    row._minimalStarsOnBasket = row._maximumStartsOnBasket = 2;
    for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(row.GetBasketStarsAmount(), 2);
}

// Seven colours are playable and the previous level took three, so four fresh ones remain for the
// three needed and no repeat is forced. The first round starts with no previous level.
TEST(CatchItBaskets, ALevelsColoursAreDistinctPlayableAndAvoidThePreviousLevels) {
    std::vector<ColorType> previous;
    for (int level = 0; level < 100; ++level) {
        auto colors = ChooseBasketsColor(3, previous);
        ASSERT_EQ(colors.size(), 3u);
        std::set<ColorType> distinct(colors.begin(), colors.end());
        EXPECT_EQ(distinct.size(), 3u);
        EXPECT_FALSE(distinct.contains(ColorType::Default));
        for (ColorType color : previous) EXPECT_FALSE(distinct.contains(color));
        previous = colors;
    }
}

TEST(CatchItBaskets, TooFewFreshColoursTakeThePreviousLevelsAndMoreThanSevenFail) {
    // Five after four leaves three fresh colours: the draw used to spin for ever.
    std::vector<ColorType> previous{ColorType::Blue, ColorType::Green, ColorType::Orange, ColorType::Pink};
    // The choice is random, so the rule is checked over several rounds: of five colours, three
    // must be the fresh ones and the other two come from the previous four.
    for (int round = 0; round < 20; ++round) {
        auto colors = ChooseBasketsColor(5, previous);
        std::set<ColorType> distinct(colors.begin(), colors.end());
        EXPECT_EQ(distinct.size(), 5u);
        for (ColorType fresh : {ColorType::Purple, ColorType::Red, ColorType::Yellow})
            EXPECT_TRUE(distinct.contains(fresh)) << "every fresh colour is used before a repeated one";
    }
    EXPECT_EQ(ChooseBasketsColor(7, previous).size(), 7u);
    // Fails even with no previous level: the limit is the number of playable colours, not how many
    // are fresh.
    EXPECT_EQ(MessageOf<std::invalid_argument>([&] { ChooseBasketsColor(8, {}); }),
              "A level cannot have 8 baskets of distinct colours: there are 7");
}

TEST(CatchItMovement, StepsLandOnTheTargetAndRunsEndPastTheEdgeTheyFace) {
    EXPECT_EQ(MoveTowards({0, 0, 0}, {10, 0, 0}, 4), glm::vec3(4, 0, 0));
    // One unit remains and the step is 4, so the move stops at 10 instead of overshooting to 13.
    EXPECT_EQ(MoveTowards({9, 0, 0}, {10, 0, 0}, 4), glm::vec3(10, 0, 0));
    // With no distance left there is no direction to normalise; a NaN from dividing by zero would
    // fail this equality.
    EXPECT_EQ(MoveTowards({1, 1, 0}, {1, 1, 0}, 4), glm::vec3(1, 1, 0));
    struct Case {
        float scaleX, targetX, beforeX;
        bool ended;
    };
    // The sign of scaleX picks the edge. At 1 the run goes left and ends at or below -8, so -7 is
    // still running and -8 itself has ended; at -1 it goes right, and 8.5 is past 8.
    for (const Case& c :
         {Case{1, -8, -7, false}, Case{1, -8, -8, true}, Case{-1, 8, 7, false}, Case{-1, 8, 8.5f, true}})
        EXPECT_EQ(RunEnded(c.scaleX, c.targetX, c.beforeX), c.ended) << c.scaleX << " " << c.beforeX;
}

TEST(CatchItHints, AHandMoveLastsTheVoiceButNeverLessThanTwoSeconds) {
    // A voice of length 0 is raised to the two-second floor, while 3.5 is above it and passes
    // unchanged.
    EXPECT_EQ(CatchItHelpersManager::GetDuration(0), 2.0f);
    EXPECT_EQ(CatchItHelpersManager::GetDuration(3.5f), 3.5f);
}

TEST(CatchItClips, EffectsVoiceLinesAndColourNamesFindTheirClips) {
    // The flag marks a voice line: without it the key gets the game's prefix, with it the name
    // stands bare. A colour key is also voice, yet becomes Word_ and the lower-case colour, so the
    // key's enum matters too.
    EXPECT_EQ(CatchItScene::ClipName(engine::EnumKey(CatchItAudioEnum::Run), false), "CatchIt_Run");
    EXPECT_EQ(CatchItScene::ClipName(engine::EnumKey(CatchItAudioEnum::Let_s_catch_and_count_a_little), true),
              "Let_s_catch_and_count_a_little");
    EXPECT_EQ(CatchItScene::ClipName(engine::EnumKey(core::audio::ColorsAudioEnum::Purple), true), "Word_purple");
}

}  // namespace
}  // namespace games::catch_it
