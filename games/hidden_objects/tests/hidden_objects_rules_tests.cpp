// The hidden objects game's rules without a scene: which items a level asks for and which are
// noise, the locations' rotation, the noise count and its streaks, and where the field puts items.

#include "games/hidden_objects/fake_objects_number.hpp"
#include "games/hidden_objects/field_placement.hpp"
#include "games/hidden_objects/hidden_objects_items.hpp"
#include "games/hidden_objects/hidden_objects_rules.hpp"

#include "engine/storage/preference_store.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/storage/player_prefs.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace games::hidden_objects {
namespace {

// The language matters as well as the character: a letter level takes its items in one language,
// so a Spanish B is neither target nor noise in an English level.
std::shared_ptr<BaseGameItemData> Letter(std::string character, games::Language language = games::Language::English) {
    auto item = std::make_shared<TextGameItemData>();
    item->Character = std::move(character);
    item->Language = language;
    return item;
}

std::shared_ptr<BaseGameItemData> Number(int value) {
    auto item = std::make_shared<NumberGameItemData>();
    item->_number = value;
    return item;
}

// Only the kind is set, not a sprite, because the rules tested here compare pictures by kind, by
// name or by pointer and draw nothing.
std::shared_ptr<BaseGameItemData> Picture(HiddenObjectType type) {
    auto item = std::make_shared<SpriteGameItemData>();
    item->HiddenObjectType = type;
    return item;
}

// Turns items into their names, in the order given, so that a failed comparison prints readable
// lists and also catches a wrong order.
std::vector<std::string> Texts(const GameItems& items) {
    std::vector<std::string> texts;
    for (const auto& item : items) texts.push_back(ItemNameOf(item.get()));
    return texts;
}

// The lines the developer log receives while the fixture lives.
class HiddenObjectsLogLines {
public:
    HiddenObjectsLogLines() {
        foundation::DevLog::Reset();
        _id = foundation::DevLog::AddUnhandledLogReceived(
            [this](const foundation::LoggedMessage& message, const std::string&, foundation::LogType) {
                // Keeps the first line of the message. For a message without a line break, find
                // returns npos and substr takes the whole text.
                lines.push_back(message.text.substr(0, message.text.find('\n')));
            });
    }
    ~HiddenObjectsLogLines() {
        // The listener captures this, so it has to be removed before lines is destroyed; a later
        // message would otherwise write into a dead object.
        foundation::DevLog::RemoveUnhandledLogReceived(_id);
        foundation::DevLog::Reset();
    }
    // A copy would carry the same listener id and remove it a second time, while the callback went
    // on filling the first object's lines.
    HiddenObjectsLogLines(const HiddenObjectsLogLines&) = delete;
    HiddenObjectsLogLines& operator=(const HiddenObjectsLogLines&) = delete;
    std::vector<std::string> lines;

private:
    foundation::LogListenerId _id{};
};

TEST(HiddenObjectsItems, LevelIdsSelectTheirTargetsAndLeaveTheRestAsNoise) {
    GameItemData letters{ItemCategory::Letters, {{"First", {}}, {"Second", {}}}};
    for (auto c : {"A", "B", "C"}) letters.GameItemsHolder[0].GameItems.push_back(Letter(c));
    letters.GameItemsHolder[0].GameItems.push_back(Number(7));  // other kinds are no letters
    for (auto c : {"D", "E", "F", "G"}) letters.GameItemsHolder[1].GameItems.push_back(Letter(c));
    letters.GameItemsHolder[1].GameItems.push_back(Letter("B", games::Language::Spanish));
    // The range crosses the two holders: A to C come from the first, D and E from the second. The
    // number 7 and the Spanish B show up in neither list, so noise is limited to the level's kind
    // and language.
    auto abc = GetGameItems(letters, "LettersFromAToE", games::Language::English);
    EXPECT_EQ(Texts(abc.Targets), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(Texts(abc.Noise), (std::vector<std::string>{"F", "G"}));
    EXPECT_EQ(Texts(GetGameItems(letters, "LettersFromBToB", games::Language::Spanish).Targets),
              std::vector<std::string>{"B"});
    // The English letters end at G, so a range up to J throws instead of returning the part that
    // exists.
    EXPECT_THROW(GetGameItems(letters, "LettersFromFToJ", games::Language::English), std::out_of_range);

    GameItemData numbers{ItemCategory::Numbers, {{"All", {}}}};
    for (int n = 0; n <= 10; ++n) numbers.GameItemsHolder[0].GameItems.push_back(Number(n));
    // One-based positions: in 0..10, positions 5 to 9 hold 4 to 8; an id from 0 names values.
    EXPECT_EQ(Texts(GetGameItems(numbers, "NumbersFrom5To9", {}).Targets),
              (std::vector<std::string>{"4", "5", "6", "7", "8"}));
    EXPECT_EQ(Texts(GetGameItems(numbers, "NumbersFrom0To4", {}).Targets),
              (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    // Eleven numbers less the five targets 0 to 4 leave six for noise.
    EXPECT_EQ(GetGameItems(numbers, "NumbersFrom0To4", {}).Noise.size(), 6u);
    // The two failures differ: an id without a range cannot be read and is an invalid argument,
    // while 5 to 20 reads well but passes the last of the eleven positions.
    EXPECT_THROW(GetGameItems(numbers, "Numbers5", {}), std::invalid_argument);
    EXPECT_THROW(GetGameItems(numbers, "NumbersFrom5To20", {}), std::out_of_range);

    // The same ball pointer goes into both holders. For LevelCircle it is a target, so its second
    // appearance under LevelRectangle must not bring it back as noise.
    auto ball = Picture(HiddenObjectType::Ball), book = Picture(HiddenObjectType::Book);
    GameItemData figures{ItemCategory::Figures,
                         {{"LevelCircle", {ball}, HiddenObjectsAudioEnum::Find_the_objects_that_look_like_a_circle},
                          {"LevelRectangle", {book, ball}}}};
    auto circle = GetGameItems(figures, "LevelCircle", {});
    EXPECT_EQ(circle.Targets, GameItems{ball});
    EXPECT_EQ(circle.Noise, GameItems{book});  // each item once, compared by identity
    EXPECT_EQ(figures.GetHelperAudioKey("LevelCircle"),
              HiddenObjectsAudioEnum::Find_the_objects_that_look_like_a_circle);
    // An unknown id gives None here rather than an exception, unlike the lookup in the config
    // below.
    EXPECT_EQ(figures.GetHelperAudioKey("LevelOval"), HiddenObjectsAudioEnum::None);

    GameItemsConfig config{{letters, numbers, figures}};
    EXPECT_EQ(config.GetTaskItemData("LettersFromAToE").Type, ItemCategory::Letters);
    EXPECT_EQ(config.GetTaskItemData("NumbersFrom5To9").Type, ItemCategory::Numbers);
    EXPECT_EQ(config.GetTaskItemData("LevelRectangle").Type, ItemCategory::Figures);
    // Caught by hand because the message is checked too; it has to name the id that was not found.
    try {
        config.GetTaskItemData("LevelOval");
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "There are no GameItemsHolder with id LevelOval");
    }
}

TEST(HiddenObjectsItems, LocationsTakeTurnsWithinTheirCategory) {
    using enum LocationId;
    const std::vector<LocationId> beachFirst{Beach, Museum, Egypt};
    // Each row gives the list, the last location and the expected next one. No last location, or
    // one outside the list such as Brazil, starts from the first; the end of the list wraps round;
    // a single location follows itself.
    const struct {
        std::vector<LocationId> locations;
        LocationId last, next;
    } cases[] = {
        {beachFirst, None, Beach},   {beachFirst, Beach, Museum},         {beachFirst, Egypt, Beach},
        {beachFirst, Brazil, Beach}, {{DinoWorld}, DinoWorld, DinoWorld},
    };
    for (const auto& c : cases) EXPECT_EQ(NextLocation(c.locations, c.last), c.next) << engine::EnumName(c.last);
    EXPECT_THROW(NextLocation({}, None), std::invalid_argument);
}

TEST(HiddenObjectsItems, ALevelReportsItsLocationAndTask) {
    using enum LocationId;
    const std::vector<CategoryLocations> categories{
        {ItemCategory::Letters, {Beach, Museum}}, {ItemCategory::None, {Egypt, Brazil}}, {ItemCategory::Numbers, {}}};
    // Museum is the last of the two letter locations, so the turn wraps to Beach. The location's
    // name is appended to the level id with an underscore.
    auto letters = ChooseLocation(categories, ItemCategory::Letters, "LettersFromAToE", Museum);
    EXPECT_EQ(letters.Location, Beach);
    EXPECT_TRUE(letters.Store);
    EXPECT_EQ(letters.CompiledId, "LettersFromAToE_Beach");
    auto other = ChooseLocation(categories, ItemCategory::None, "Free", Egypt);
    EXPECT_EQ(other.Location, Egypt);  // no turns: the first, and nothing stored
    EXPECT_FALSE(other.Store);
    EXPECT_EQ(other.CompiledId, "Free");
    // Two ways to have no location: Numbers is listed with an empty set, Figures is not listed at
    // all. Both are invalid arguments.
    EXPECT_THROW(ChooseLocation(categories, ItemCategory::Numbers, "NumbersFrom5To9", None), std::invalid_argument);
    EXPECT_THROW(ChooseLocation(categories, ItemCategory::Figures, "LevelCircle", None), std::invalid_argument);

    // Letters and numbers join the names of their targets with underscores, in order; figures
    // report just the category's name.
    EXPECT_EQ(TaskType(ItemCategory::Letters, {Letter("A"), Letter("B"), Letter("C")}), "A_B_C");
    EXPECT_EQ(TaskType(ItemCategory::Numbers, {Number(5), Number(6)}), "5_6");
    EXPECT_EQ(TaskType(ItemCategory::Figures, {Picture(HiddenObjectType::Ball)}), "Figures");
}

TEST(HiddenObjectsItems, PanelEntriesHandPulsesAndFlightArcs) {
    // A picture's entry is 120 by 80 whatever size is passed in. A letter's follows its text with
    // 20 added to the width: 40 by 60 becomes 60 by 60.
    EXPECT_EQ(PanelEntrySize(*Picture(HiddenObjectType::Ball), {300, 300}), (glm::vec2{120, 80}));
    EXPECT_EQ(PanelEntrySize(*Letter("W"), {40, 60}), (glm::vec2{60, 60}));
    // The expected counts match the seconds rounded up, with at least two pulses: 1.2 stays at 2,
    // 2.01 gives 3 and 3.4 gives 4.
    const std::pair<float, int> pulses[] = {{0, 2}, {1.2f, 2}, {2.01f, 3}, {3.4f, 4}};
    for (const auto& [seconds, cycles] : pulses) EXPECT_EQ(PulseCycles(seconds), cycles) << seconds;
    // The key rises in proportion to the distance, whatever its sign, from -0.5 at zero to 0 at
    // the full 720. Half way, at 360, it is -0.25, and beyond 720 it stays at 0.
    const std::pair<float, float> arcs[] = {{0, -0.5f}, {-360, -0.25f}, {720, 0}, {1500, 0}};
    for (const auto& [distance, key] : arcs) EXPECT_FLOAT_EQ(ArcKeyValue(distance, 720), key) << distance;
}

// The controller gets a pointer to this provider, so a test switches the difficulty by writing the
// field before it makes the next controller.
struct FixedDifficulty final : IDifficultyProvider {
    DifficultyType difficulty = DifficultyType::Easy;
    DifficultyType CurrentDifficulty() const override { return difficulty; }
    void SetCurrentDifficulty(DifficultyType value) override { difficulty = value; }
    std::vector<DifficultyType> AvailableDifficulties() const override { return {difficulty}; }
};

// Runs the noise count on a real preference store in a temporary folder, emptied before each test,
// with a player aged 4 and Easy difficulty to start with. Tests change the age, the difficulty or
// the tables and then make a controller.
class NoiseCount : public ::testing::Test {
protected:
    NoiseCount() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        store = std::make_unique<engine::PreferenceStore>(folder);
        foundation::PlayerPrefs::Use(store.get());
        // Created once the preferences have a store, and destroyed before that store is taken
        // away, so the storage does not exist without one behind it.
        boarding.emplace();
        boarding->SetPlayerAge(4);
    }
    ~NoiseCount() override {
        // The reverse of the constructor's order. PlayerPrefs holds a raw pointer, so it is
        // cleared before the store is destroyed, and the folder goes last, when nothing uses it.
        boarding.reset();
        foundation::PlayerPrefs::Use(nullptr);
        store.reset();
        std::filesystem::remove_all(folder);
    }
    // The controller points at the fixture's members, so it must not outlive the test.
    FakeObjectsNumberController Make() { return {&*boarding, &difficulty, &data}; }
    // Raises the streak part by `amount` through a level of correct taps.
    static void Streak(FakeObjectsNumberController& controller, int amount) {
        // With the fixture's table, one correct tap is already a full streak worth 1, so five taps
        // raise the part by 5. A test that replaces the table must not count on this.
        for (int i = 0; i < amount; ++i) controller.ActionPerformed(GameActionType::CorrectObject);
        controller.ApplyChanges();
    }
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hidden-objects-" + std::to_string(::getpid()));
    std::unique_ptr<engine::PreferenceStore> store;
    std::optional<core::onboarding::OnBoardingStorage> boarding;
    FixedDifficulty difficulty;
    // At age 4 the count starts from 4, at 6 from 6; Easy adds 3 and Hard 5. VeryHard and age 9
    // have no entry, which the test of missing entries relies on.
    FakeObjectsNumberData data{{{DifficultyType::Easy, 3}, {DifficultyType::Hard, 5}},
                               {{{-1, 3, 4}, {4}}, {{5, 6}, {6}}},
                               {{GameActionType::CorrectObject, 1, 1}}};
};

TEST_F(NoiseCount, TheStreakPartIsCutToKeepTheTotalAtMostNine) {
    auto controller = Make();
    Streak(controller, 5);
    EXPECT_EQ(controller.GetFakeObjectNumber(), 9);  // 4 by age + 3 by difficulty + 2 of the streak's 5
    // Asking for the count also writes the cut back: 4 + 3 + 5 is 12, three over nine, so 2 of the
    // streak is kept.
    EXPECT_EQ(controller.NumberByCombination(), 2);

    boarding->SetPlayerAge(6);
    difficulty.difficulty = DifficultyType::Hard;
    // Age and difficulty alone give 6 + 5 = 11, so the streak part has to go below zero, to -2, to
    // hold the total at nine. Applying changes then brings it back to 0.
    auto older = Make();
    EXPECT_EQ(older.GetFakeObjectNumber(), 9);
    EXPECT_EQ(older.NumberByCombination(), -2);
    older.ApplyChanges();
    EXPECT_EQ(older.NumberByCombination(), 0);
}

TEST_F(NoiseCount, TheLevelReportsTheCountItUsedAndMovesTheStreakOnce) {
    // Starting values 0 or 8 with a streak of 5: a second draw would give 5 or 9 and cut the
    // streak again.
    data._fakeObjectNumbersByDifficulty = {{DifficultyType::Easy, 0}};
    // One age group with two starting values, so the count depends on a random draw. From 0 the
    // total is 5 and the streak stays at 5; from 8 it would be 13, so the streak is cut to 1.
    data._fakeObjectNumberByAges = {{{4}, {0, 8}}};
    // Repeated because a second draw could give the same value by chance and go unnoticed in a
    // single round.
    for (int level = 0; level < 8; ++level) {
        auto controller = Make();
        Streak(controller, 5);
        // Empty until the count has been asked for. From then on it returns the stored count,
        // without drawing or touching the streak.
        EXPECT_FALSE(controller.LevelFakeObjectNumber());
        const int used = controller.GetFakeObjectNumber();
        const int streak = controller.NumberByCombination();
        for (int report = 0; report < 8; ++report) {
            EXPECT_EQ(controller.LevelFakeObjectNumber(), used);
            EXPECT_EQ(controller.NumberByCombination(), streak);
        }
    }
}

TEST_F(NoiseCount, StreaksCountFromTheNextLevelAndStartAgainWhenReached) {
    // Three correct taps in a row are worth 1 and two wrong ones in a row take 1 away.
    data._fakeObjectNumberByCombinations = {{GameActionType::CorrectObject, 3, 1},
                                            {GameActionType::WrongObject, 2, -1}};
    auto controller = Make();
    // Six correct taps complete the streak of three twice, which is the 2 expected in the
    // temporary part. Once applied, 4 + 3 + 2 gives exactly nine and nothing is cut.
    for (int i = 0; i < 6; ++i) controller.ActionPerformed(GameActionType::CorrectObject);
    EXPECT_EQ(controller.NumberByCombinationTemp(), 2);
    EXPECT_EQ(controller.GetFakeObjectNumber(), 7);  // collected in this level, not yet applied
    controller.ApplyChanges();
    EXPECT_EQ(controller.GetFakeObjectNumber(), 9);

    for (int i = 0; i < 4; ++i) {  // alternating never makes a streak of two
        controller.ActionPerformed(GameActionType::WrongObject);
        controller.ActionPerformed(GameActionType::CorrectObject);
    }
    // Four correct taps were made, more than a streak needs, yet none counts, because each wrong
    // tap between them starts the run again. The 2 from before is gone too, moved out by
    // ApplyChanges.
    EXPECT_EQ(controller.NumberByCombinationTemp(), 0);
    controller.Reset();
    EXPECT_EQ(controller.NumberByCombination(), 0);
    // After a reset the controller gives no count; asking for one is a logic error.
    EXPECT_THROW(controller.GetFakeObjectNumber(), std::logic_error);
}

TEST_F(NoiseCount, MissingTableEntriesAreReported) {
    HiddenObjectsLogLines log;
    difficulty.difficulty = DifficultyType::VeryHard;
    auto controller = Make();
    // A missing difficulty adds nothing and is logged once, leaving the 4 by age. A missing age
    // leaves no starting value, so it throws.
    EXPECT_EQ(controller.GetFakeObjectNumber(), 4);
    EXPECT_EQ(log.lines, std::vector<std::string>{"No fake object number found for difficulty VeryHard"});
    boarding->SetPlayerAge(9);
    try {
        Make().GetFakeObjectNumber();
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "No fake object number found for age 9");
    }
}

SpotAcceptance Accepts(std::vector<PlaceholderCategoryData> categories, std::vector<PlaceholderItemData> items = {}) {
    return {std::move(categories), std::move(items)};
}

TEST(HiddenObjectsField, SpotsAcceptTheirCategoryOrTheirKindsWithTheKindsPlacement) {
    PlacementData byCategory{{1, 1}, {0, 0.5f}}, byKind{{2, 2}, {0, -1}};
    auto both = Accepts({{ItemCategory::Figures, byCategory}}, {{HiddenObjectType::Ball, byKind}});
    auto ball = Picture(HiddenObjectType::Ball), book = Picture(HiddenObjectType::Book);
    // Acceptance and placement are separate questions. The category lets the book in, though the
    // spot has no placement for it, as the null below shows.
    EXPECT_TRUE(both.CanPlaceItem(*book, ItemCategory::Figures));
    // The ball has both entries and its kind's wins. The result points into the acceptance itself,
    // so it is valid no longer than that object.
    EXPECT_EQ(both.GetPlacementConfig(*ball, ItemCategory::Figures), &both.ItemsData[0].Placement());
    EXPECT_EQ(both.GetPlacementConfig(*book, ItemCategory::Figures), nullptr);  // a picture needs its kind's entry
    EXPECT_EQ(both.GetPlacementConfig(*Letter("A"), ItemCategory::Figures), &both.ItemCategoriesData[0].Placement());
    auto balls = Accepts({}, {{HiddenObjectType::Ball, byKind}});
    // An accepted kind is enough even when the level's category is another one. The letter below
    // has no kind and finds no category entry, so it is refused.
    EXPECT_TRUE(balls.CanPlaceItem(*ball, ItemCategory::Letters));
    EXPECT_FALSE(balls.CanPlaceItem(*book, ItemCategory::Figures));
    EXPECT_FALSE(balls.CanPlaceItem(*Letter("A"), ItemCategory::Letters));

    // A quarter turn swaps the box's sides; the offset moves it.
    const auto box = ItemBoxAt({5, 5}, {2, 1}, PlacementData{{1, 1}, {1, 0}, 90});
    EXPECT_NEAR(box.Min.x, 5.5f, 1e-5f);
    EXPECT_NEAR(box.Max.y, 6.0f, 1e-5f);
}

TEST(HiddenObjectsField, ColourPairsAreDealtWithoutRepeatUntilAllWereDealt) {
    ItemsColorData colors;
    colors._data = {{{1, 0, 0, 1}, {1, 0.5f, 0.5f, 1}}, {{0, 0, 1, 1}, {0.5f, 0.5f, 1, 1}}};
    // The order of the draws is random, so the reds are compared as a multiset: four draws from
    // two pairs must deal each pair exactly twice. With no pairs at all, the main colour is white.
    std::multiset<float> reds;
    for (int i = 0; i < 4; ++i) reds.insert(colors.GetRandomColorData().MainColor().r);
    EXPECT_EQ(reds, (std::multiset<float>{0, 0, 1, 1}));
    EXPECT_EQ(ItemsColorData{}.GetRandomColorData().MainColor(), (glm::vec4{1, 1, 1, 1}));
}

class HiddenObjectsPlanner : public ::testing::Test {
protected:
    // All spots share the fixture's letters acceptance by pointer, and the size callback reads the
    // sizes map, so the planner must not outlive the fixture. An item missing from that map makes
    // at() throw.
    FieldPlanner Make(std::vector<glm::vec2> positions, FieldPlanner::Draw draw) {
        std::vector<FieldPlanner::Spot> spots;
        for (size_t i = 0; i < positions.size(); ++i)
            spots.push_back({"Spot" + std::to_string(i), positions[i], &letters});
        return FieldPlanner(
            std::move(spots), FieldBox{{0, 0}, {10, 10}}, ItemCategory::Letters,
            [this](const BaseGameItemData& item) { return sizes.at(ItemNameOf(&item)); }, std::move(draw));
    }
    // Stands in for the random draw and takes the last candidate, so the chosen spots are known. A
    // draw has to return an index from 0 to count - 1.
    static int Last(int count) { return count - 1; }
    SpotAcceptance letters = Accepts({{ItemCategory::Letters, {}}});
    std::map<std::string, glm::vec2> sizes{{"A", {1, 1}}, {"B", {1, 1}}, {"C", {1, 1}}, {"W", {3, 3}}};
};

TEST_F(HiddenObjectsPlanner, TargetsGoFirstAndItemsWithoutAFreeSpotAreSkipped) {
    // Three targets compete for two spots. A draws the last, spot 1, B gets spot 0, and C is
    // skipped without an error. No spot is then left for noise.
    auto planner = Make({{2, 2}, {5, 5}}, &Last);
    auto targets = planner.Place({Letter("A"), Letter("B"), Letter("C")});
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(Texts({targets[0].Item, targets[1].Item}), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(targets[0].Spot, 1u);
    EXPECT_TRUE(planner.Place(PickNoise({Letter("C")}, 3)).empty());
    // Once spot 1 is freed it is the one candidate, so C, skipped before, now lands there.
    planner.Free(1);
    EXPECT_TRUE(planner.IsFree(1));
    EXPECT_EQ(planner.Place({Letter("C")}).at(0).Spot, 1u);
    // A negative count picks nothing, and a count above the number of items picks them all.
    EXPECT_TRUE(PickNoise({Letter("A"), Letter("B")}, -1).empty());
    EXPECT_EQ(PickNoise({Letter("A"), Letter("B")}, 5).size(), 2u);
}

TEST_F(HiddenObjectsPlanner, AnItemTooLargeForASpotTakesOneWhereItFitsOrIsLeftOut) {
    HiddenObjectsLogLines log;
    // A 3 by 3 item would leave the field at the corner spots and cover the item placed at (5, 5)
    // from (6, 6); it fits only at (5, 2).
    int draws = 0;
    // The first draw puts A at (5, 5). Later draws prefer the last candidate, so W is steered to
    // spots that cannot hold it and the planner has to find (5, 2) itself. There W spans 0.5 to
    // 3.5 up, below A, which starts at 4.5.
    auto planner = Make({{5, 5}, {5, 2}, {0.5f, 0.5f}, {6, 6}, {9.5f, 9.5f}},
                        [&draws](int count) { return draws++ == 0 ? 0 : count - 1; });
    auto placed = planner.Place({Letter("A"), Letter("W")});
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].Spot, 0u);
    EXPECT_EQ(placed[1].Spot, 1u);
    for (const auto& [item, spot, box] : placed) EXPECT_TRUE((FieldBox{{0, 0}, {10, 10}}).Contains(box));
    EXPECT_FALSE(placed[0].Box.Overlaps(placed[1].Box));

    // The second W finds three free spots but fits none of them, so it is logged and left out
    // rather than thrown.
    EXPECT_TRUE(planner.Place({Letter("W")}).empty());
    EXPECT_EQ(log.lines, std::vector<std::string>{"The item W fits no free spot of the field and is left out"});
}

TEST_F(HiddenObjectsPlanner, ASpotWithoutPlacementForItsItemFailsTheBuild) {
    // The category entry accepts any figure, but a picture needs an entry for its kind. The spot
    // is therefore chosen for the ball, and the missing placement comes out as an exception naming
    // both.
    SpotAcceptance kindOnly = Accepts({{ItemCategory::Figures, {}}});
    FieldPlanner planner(
        {{"Shelf", {5, 5}, &kindOnly}}, FieldBox{{0, 0}, {10, 10}}, ItemCategory::Figures,
        [](const BaseGameItemData&) { return glm::vec2{1, 1}; }, &Last);
    try {
        planner.Place({Picture(HiddenObjectType::Ball)});
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Placeholder (Shelf) has no config for item (Ball)");
    }
}

}  // namespace
}  // namespace games::hidden_objects
