/*
 * Checks how GameLauncherFactory turns a game into a launcher. SetUp stores a GamesLauncherData
 * table in a fake asset loader, and the factory looks each game up there, by id or by type, to
 * choose the launcher kind and language. Some launchers are then run through the fixture's scene
 * system to see the language reach the game model. The child's name and the app's language are
 * read through objects that the tests own.
 */
#include "game_fixture.hpp"
#include "games/framework/launch/game_launcher_factory.hpp"
#include "ui/core/testing/test_assets.hpp"

namespace games::testing {
namespace {

struct Names final : IChildNameProvider {
    std::string ChildName() const override { return name; }
    bool IsNameTraceable() const override { return traceable; }
    // Public and changeable, so a test can alter the name's state after the factory has been made.
    std::string name = "Ann";
    bool traceable = true;
};

class GameLauncherFactoryTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ui::testing::InitializeTestAssets(assets, engine::New<ui::testing::RecipeInstantiater>());
        // Cooking and the name game are matched by id and support German; letters is matched by
        // type. Letters and coloring name no language, which leaves them with English.
        AdditionalGameTypeData cooking{false, GameType::None, "cooking", true, false, true, {Language::German}};
        AdditionalGameTypeData letters{true, GameType::TraceLetters, "", false, true, false, {}};
        AdditionalGameTypeData name{false, GameType::None, "child_name", false, false, false, {Language::German}};
        AdditionalGameTypeData coloring{false, GameType::None, "coloring", false, false, false, {}};
        assets->assets["GamesLauncherData"] =
            engine::New<GamesLauncherData>(std::vector<LauncherData>{{LauncherKind::Sequenced, {cooking, letters}},
                                                                     {LauncherKind::TraceChildName, {name}},
                                                                     {LauncherKind::Coloring, {coloring}}});
        // The source and section given here are placeholders that Create replaces with its own.
        // The language comes from a callback into this fixture, so the factory must not outlive
        // it.
        factory = std::make_unique<GameLauncherFactory>(Services(GameSource::None, ""), names,
                                                        [this] { return appLanguage; });
    }
    void TearDown() override {
        // The factory goes first, while the asset system and the world it was built on still
        // exist.
        factory.reset();
        services::assets::AssetsSystem::Reset();
        GameFixture::TearDown();
    }

    engine::Ref<ui::testing::HeldAssetsLoader> assets = engine::New<ui::testing::HeldAssetsLoader>();
    std::shared_ptr<Names> names = std::make_shared<Names>();
    std::unique_ptr<GameLauncherFactory> factory;
    Language appLanguage = Language::German;
};

TEST_F(GameLauncherFactoryTest, EachGameGetsItsKindOfLauncherInALanguageItsEntrySupports) {
    auto cooking = MakeGame("cooking", GameType::Cooking, Levels({"a"}));
    auto first = factory->Create(cooking, GameSource::MainMenu, nullptr, "Food");
    auto second = factory->Create(cooking, GameSource::MainMenu, nullptr, "Food");
    EXPECT_NE(first.Raw(), second.Raw());
    // Two launchers were made but the table was loaded once: the factory keeps it between calls.
    EXPECT_EQ(assets->loads, 1);
    auto* sequenced = dynamic_cast<SequencedGameLauncher*>(first.Raw());
    ASSERT_NE(sequenced, nullptr);
    EXPECT_EQ(sequenced->Source(), GameSource::MainMenu);
    Launch(*sequenced, cooking);
    Frames(1);
    ASSERT_TRUE(sequenced->CurrentGameModel());
    EXPECT_EQ(sequenced->CurrentGameModel()->GameLanguage(), Language::German);
    // Ends the running game, and the frames after it let the launch finish before the next
    // launcher loads its scene.
    sequenced->CurrentGame()->InterruptGame(InterruptionReason::MenuButton);
    Frames(2);

    // "any_id" is not in the table, so the match comes from the type TraceLetters. The app speaks
    // German, but this entry does not list it, so the game falls back to English.
    auto letters =
        factory->Create(MakeGame("any_id", GameType::TraceLetters, Levels({"a"})), GameSource::Games, nullptr, "");
    auto* lettersLauncher = dynamic_cast<SequencedGameLauncher*>(letters.Raw());
    ASSERT_NE(lettersLauncher, nullptr);
    Launch(*lettersLauncher, MakeGame("any_id", GameType::TraceLetters, Levels({"a"})));
    Frames(1);
    EXPECT_EQ(lettersLauncher->CurrentGameModel()->GameLanguage(), Language::English);  // only English supported
    lettersLauncher->CurrentGame()->InterruptGame(InterruptionReason::MenuButton);
    Frames(2);

    auto name = factory->Create(MakeGame("child_name", GameType::TraceChildName, Levels({"a"})), GameSource::Games,
                                nullptr, "");
    EXPECT_NE(dynamic_cast<TraceChildNameGameLauncher*>(name.Raw()), nullptr);
}

// The menu offers the name game only while the child's name has letters to trace; others always.
TEST_F(GameLauncherFactoryTest, TheNameGameCanBeLaunchedOnlyWithATraceableName) {
    auto name = MakeGame("child_name", GameType::TraceChildName, Levels({"a"}));
    auto cooking = MakeGame("cooking", GameType::Cooking, Levels({"a"}));
    EXPECT_TRUE(factory->CanLaunch(name));
    // The factory shares this object and asks it at each call, so the change takes effect without
    // a new factory.
    names->traceable = false;
    EXPECT_FALSE(factory->CanLaunch(name));
    EXPECT_TRUE(factory->CanLaunch(cooking));
    EXPECT_FALSE(factory->CanLaunch(nullptr));
}

TEST_F(GameLauncherFactoryTest, UnknownGamesAndAMissingColouringLauncherFailAndTheDataIsReleasedOnce) {
    // A null game gives invalid_argument, while an unlisted one gives logic_error. The first
    // derives from the second, so the null case is the stricter check.
    EXPECT_THROW(factory->Create(nullptr, GameSource::Games, nullptr, ""), std::invalid_argument);
    EXPECT_THROW(factory->Create(MakeGame("x", GameType::Harvest, Levels({"a"})), GameSource::Games, nullptr, ""),
                 std::logic_error);
    auto coloring = MakeGame("coloring", GameType::Coloring, Levels({"a"}));
    // Coloring is in the table, but its launcher comes from a maker set from outside; until one is
    // set, Create throws.
    EXPECT_THROW(factory->Create(coloring, GameSource::Games, nullptr, ""), std::logic_error);
    GameLauncherServices seen;
    factory->SetColoringLauncherMaker([&](GameLauncherServices s) -> engine::Ref<IGameLauncher> {
        // Copied before the next line moves the services into the launcher.
        seen = s;
        return engine::New<BaseGameLauncher>(std::move(s));
    });
    EXPECT_TRUE(factory->Create(coloring, GameSource::Games, nullptr, "Art"));
    EXPECT_EQ(seen.FromSection, "Art");
    // The app's language is German, but the coloring entry names none, so the maker receives
    // English.
    EXPECT_EQ(seen.GameLanguage, Language::English);

    // A second Dispose must do no harm.
    factory->Dispose();
    factory->Dispose();
    // With the stored asset gone, a table still kept by the factory would be returned without an
    // error; the throw below shows that Dispose dropped it.
    assets->assets.clear();
    EXPECT_THROW(factory->LauncherData(), std::runtime_error);  // loaded anew after Dispose
}

}  // namespace
}  // namespace games::testing
