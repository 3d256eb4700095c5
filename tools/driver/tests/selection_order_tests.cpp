// The order of game selection's rows across launches of the app, for each ordering the view's
// settings can choose: the configured order, an order shuffled once per app session, and one
// shuffled once for good. A game played from its tile in between changes nothing.
#include "cmake/build_tree.hpp"
#include "tools/driver/tests/later_launch.hpp"

namespace driver {
namespace {

using Rows = std::vector<std::vector<std::string>>;

constexpr std::string_view RowsPath = "Screens/GameSelectionScreen/Scenery/List/Viewport/Content";
constexpr std::string_view SelectorPrefix = "GameSelector_";

class SelectionOrderTest : public LaterLaunchTest {
protected:
    void SetUp() override {
        LaterLaunchTest::SetUp();
        options.width = 1280;
        options.height = 720;
    }

    // The shipped views of game selection, each with the ordering `kind`, as the testers' settings.
    void UseOrdering(const std::string& kind) const {
        std::ifstream in(std::filesystem::path(PELLO_CONTENT_DIR) / "settings.json");
        auto views = nlohmann::json::parse(in).at("settings").at("GameSelectionViewSettings");
        if (views.is_string()) views = nlohmann::json::parse(views.get<std::string>());
        for (auto& view : views) view["GamesSortingType"] = kind;
        DevelopmentSettings({{"GameSelectionViewSettings", views}});
    }

    // The ids of each row's tiles, rows and tiles in the order game selection shows them.
    static Rows Shown() {
        Rows rows;
        auto* content = engine::SceneManager::Current().ActiveScene().Find(RowsPath);
        if (!content) return rows;
        for (const auto& row : content->Children()) {
            auto* selectors = row->Find("Scroll/Viewport/Selectors");
            if (!selectors) continue;
            auto& ids = rows.emplace_back();
            for (const auto& selector : selectors->Children())
                if (selector->Name().starts_with(SelectorPrefix))
                    ids.push_back(selector->Name().substr(SelectorPrefix.size()));
        }
        return rows;
    }

    static Rows Sorted(Rows rows) {
        for (auto& row : rows) std::sort(row.begin(), row.end());
        return rows;
    }

    // One launch: the rows when the menu first stands, and again after the child played the first
    // game tile it can touch and came back.
    std::pair<Rows, Rows> Launch() {
        app::Application application(options, Offscreen(5));
        Session session(application, out);
        Run(session, "until game_selection_screen\nwait 1\n", "menu");
        Rows first = Shown();
        std::string tile;
        auto targets = Targets();
        for (const auto& target : targets)
            if (target.find("/GameSelector_memory_cards/") != std::string::npos) tile = target;
        // Else the first shown tile of a game that starts a level once opened: not the films, nor
        // the sticker room (which plays freely) nor the colouring book (a level begins with a page
        // the child picks), which a shuffled row may put first.
        const auto startsALevel = [](const std::string& target) {
            for (const char* other :
                 {"/GameSelector_pixtale", "/GameSelector_christmas_sticker_pack/", "/GameSelector_coloring/"})
                if (target.find(other) != std::string::npos) return false;
            return target.find("/GameSelector_") != std::string::npos;
        };
        if (tile.empty())
            for (const auto& target : targets)
                if (tile.empty() && startsALevel(target)) tile = target;
        EXPECT_FALSE(tile.empty()) << "no game tile to touch";
        if (tile.empty()) return {first, first};
        Run(session, "tap " + tile + "\nuntil level_started\n", "play");
        session.Leave();
        EXPECT_TRUE(session.WaitForMenu(30)) << out.str();
        Run(session, "wait 1\n", "back");
        return {first, Shown()};
    }
};

TEST_F(SelectionOrderTest, TheConfiguredOrderStandsInEveryLaunch) {
    UseOrdering("None");
    auto [first, afterGame] = Launch();
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first.front().front(), "memory_cards") << "the first row as the settings list it";
    EXPECT_EQ(afterGame, first);
    EXPECT_EQ(Launch().first, first);
}

// Two shuffles of several rows of four games or more match by chance too rarely to plan for.
TEST_F(SelectionOrderTest, AnOrderShuffledPerSessionLastsTheLaunchAndIsShuffledAgainInTheNext) {
    UseOrdering("RandomInSession");
    auto [first, afterGame] = Launch();
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(afterGame, first) << "a game played in the same session keeps the order";
    auto [second, secondAfterGame] = Launch();
    EXPECT_EQ(Sorted(second), Sorted(first)) << "the same games in the same rows";
    EXPECT_NE(second, first) << "a new session shuffles again";
    EXPECT_EQ(secondAfterGame, second);
}

TEST_F(SelectionOrderTest, AnOrderShuffledForGoodIsTheSameInEveryLaunch) {
    UseOrdering("RandomLifetime");
    auto [first, afterGame] = Launch();
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(afterGame, first);
    auto [second, secondAfterGame] = Launch();
    EXPECT_EQ(second, first);
    EXPECT_EQ(secondAfterGame, first);
}

}  // namespace
}  // namespace driver
