// A game is played by what `targets` lists of it alone, with no picture of the screen: the
// objects its input takes (cards, figures) come with their paths and positions, and a tap on a
// path reaches the game.
#include "tools/driver/tests/later_launch.hpp"

#include <set>

namespace driver {
namespace {

class GameTargetsTest : public LaterLaunchTest {
protected:
    // The game's targets of the last `targets` line, in their order.
    std::vector<std::string> GameTargets(Session& session) {
        Run(session, "targets\n", "targets");
        std::vector<std::string> paths;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with(R"({"target":)")) continue;
            auto target = nlohmann::json::parse(line);
            EXPECT_TRUE(target.contains("x") && target.contains("y"));
            if (target.value("game", false)) paths.push_back(target["target"].get<std::string>());
        }
        return paths;
    }
    // Pairs of listed objects are tapped in turn (the first listed with each other one) until the
    // level ends: a matched pair leaves the list, a wrong one turns back.
    int WinByPairs(Session& session, const std::string& game) {
        Run(session, "open " + game + "\n", "open");
        std::set<std::pair<std::string, std::string>> tried;
        bool ended = false;
        int taps = 0;
        for (int round = 0; round < 60 && !ended; ++round) {
            auto paths = GameTargets(session);
            std::string first, second;
            for (size_t i = 0; i < paths.size() && second.empty(); ++i)
                for (size_t j = i + 1; j < paths.size() && second.empty(); ++j)
                    if (!tried.contains({paths[i], paths[j]})) {
                        first = paths[i];
                        second = paths[j];
                    }
            if (second.empty()) {
                // Nothing new to try yet: the cards are being dealt or turned back.
                tried.clear();
                Run(session, "wait 1\n", "wait");
                ended = out.str().find(R"("event":"level_ended")") != std::string::npos;
                continue;
            }
            tried.insert({first, second});
            Run(session, fmt::format("tap {}\nwait 0.3\ntap {}\nwait 1.5\n", first, second), "pair");
            taps += 2;
            ended = out.str().find(R"("event":"level_ended")") != std::string::npos;
        }
        EXPECT_TRUE(ended) << game << " was not won by its targets";
        return taps;
    }
    // Each listed object is tapped once, in the order listed, until the level ends.
    int WinByTaps(Session& session, const std::string& game) {
        Run(session, "open " + game + "\n", "open");
        std::set<std::string> tapped;
        bool ended = false;
        for (int round = 0; round < 60 && !ended; ++round) {
            std::string next;
            for (const auto& path : GameTargets(session))
                if (!tapped.contains(path)) {
                    next = path;
                    break;
                }
            if (next.empty()) tapped.clear();
            tapped.insert(next);
            Run(session, next.empty() ? "wait 1\n" : fmt::format("tap {}\nwait 1.5\n", next), "tap");
            ended = out.str().find(R"("event":"level_ended")") != std::string::npos;
        }
        EXPECT_TRUE(ended) << game << " was not won by its targets";
        return static_cast<int>(tapped.size());
    }
};

TEST_F(GameTargetsTest, MemoryCardsAndHideAndSeekAreWonByTappingTheirListedObjects) {
    options.width = 1280;
    options.height = 720;
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    session.Wait(4);
    // Outside a game nothing of a game is listed.
    EXPECT_TRUE(GameTargets(session).empty());
    EXPECT_GT(WinByPairs(session, "MemoryCards"), 0);
    session.Leave();
    EXPECT_GT(WinByTaps(session, "HideAndSeek"), 0);
    session.Leave();
}

}  // namespace
}  // namespace driver
