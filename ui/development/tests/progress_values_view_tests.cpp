// The progress panel: every game's count of completed levels, typed in and saved at once.
#include "engine/container/container.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui/development/progress_values_view.hpp"
#include "ui/development/tests/development_fixture.hpp"

namespace ui::development {
namespace {

using ::core::progress::ProgressKey;
using ::core::progress::ProgressType;

// Opens the progress panel over a real ProgressSystem and two games, then checks the counters in
// the store against the text in the panel's rows. Input finds a game's field and Count reads a
// counter straight from the store, so what is typed and what is saved are seen separately.
// Counters a test needs beforehand must be set before Open, since opening the panel adds the
// absent ones.
class ProgressValuesTest : public testing::DevelopmentUiTest {
protected:
    // The store is made in the test's own data folder.
    void SetUp() override {
        DevelopmentUiTest::SetUp();
        progress = std::make_shared<::core::progress::ProgressSystem>();
    }
    ProgressValuesDevelopmentView& Open() {
        auto games = std::make_shared<DevelopmentGames>();
        games->ids = [] { return std::vector<std::string>{"memory_cards", "catch_it"}; };
        container = engine::New<engine::Container>();
        container->Bind<std::shared_ptr<::core::progress::ProgressSystem>>().FromInstance(progress);
        container->Bind<std::shared_ptr<DevelopmentGames>>().FromInstance(games);
        ProgressValuesDevelopmentView::Register(SharedFonts(), [this] { return screen; });
        invoker.ConstructService(*container);
        invoker.Invoke();
        Step();
        return *dynamic_cast<ProgressValuesDevelopmentView*>(invoker.Panel());
    }
    // Searches the scene for the row that displays this game id. A missing row throws, which fails
    // the test instead of handing back a null.
    engine::InputField& Input(const std::string& gameId) {
        for (auto* block : scenes->ActiveScene().FindObjectsOfType<ProgressBlock>())
            if (block->gameId.Get().Text() == gameId) return block->value.Get();
        throw std::runtime_error("no row of " + gameId);
    }
    // An empty result means the counter does not exist, which is kept apart from a counter that
    // stands at zero.
    std::optional<int32_t> Count(const ProgressKey& key) const {
        for (const auto& [held, count] : progress->GetProgresses())
            if (held == key) return count;
        return std::nullopt;
    }

    std::shared_ptr<::core::progress::ProgressSystem> progress;
    engine::Ref<engine::Container> container;
    PanelInvoker invoker{"ProgressValues"};
};

TEST_F(ProgressValuesTest, AGameWithoutCountersGetsThemAtZeroAndIsListed) {
    ProgressKey played("catch_it", ProgressType::GamePlayedWithLevelComplete, "Games");
    // Registering once leaves this counter at 1, the value that opening the panel must not reset.
    progress->RegisterProgress(played);
    Open();
    for (auto type : {ProgressType::GamePlayedWithLevelComplete, ProgressType::GameAttended, ProgressType::LevelEnded})
        EXPECT_EQ(Count(ProgressKey("memory_cards", type, "Games")), 0) << engine::EnumName(type);
    EXPECT_EQ(Count(played), 1) << "a kept counter stays";
    // One kept counter does not stop the game's other counters from being added.
    EXPECT_EQ(Count(ProgressKey("catch_it", ProgressType::GameAttended, "Games")), 0);
    EXPECT_EQ(Input("memory_cards").Text(), "0");
    EXPECT_EQ(Input("catch_it").Text(), "1");
}

// Every keystroke that reads as a number is saved; anything else is refused with the log's word,
// and the counter keeps what it had. A counter of another source is written under the games' own.
TEST_F(ProgressValuesTest, TypedNumbersAreSavedAtOnceAndOthersRefused) {
    ProgressKey lessons("catch_it", ProgressType::GamePlayedWithLevelComplete, "Lessons");
    // The source is part of the key: this 4 under "Lessons" and the 7 typed below under "Games"
    // are two counters of the same game and type.
    progress->SetProgress(lessons, 4);
    Open();
    ProgressKey games("memory_cards", ProgressType::GamePlayedWithLevelComplete, "Games");
    // Each SetText stands for one keystroke's state of the field, so typing 12 saves 1 on the way.
    Input("memory_cards").SetText("1");
    EXPECT_EQ(Count(games), 1);
    Input("memory_cards").SetText("12");
    EXPECT_EQ(Count(games), 12);
    // Nothing, a number with a letter after it, and a lone sign. "1x" must be refused whole and
    // not read as 1, so the counter stays at 12.
    for (const char* typed : {"", "1x", "-"}) {
        Input("memory_cards").SetText(typed);
        EXPECT_TRUE(Logged(std::string(typed) + " is not a number")) << typed;
        EXPECT_EQ(Count(games), 12) << typed;
    }
    Input("catch_it").SetText("7");
    EXPECT_EQ(Count(ProgressKey("catch_it", ProgressType::GamePlayedWithLevelComplete, "Games")), 7);
    EXPECT_EQ(Count(lessons), 4);
}

}  // namespace
}  // namespace ui::development
