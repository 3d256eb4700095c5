// A tiny game of the framework's own, played through the shared playthrough: stars to tap, more at
// each difficulty, and a first-launch tutorial in which the hand shows the one star.

#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"

namespace games::testing {
namespace {

class StarsGame final : public Game {
public:
    static constexpr float StarRadius = 0.6f;

    void SetHand(engine::Handle<engine::SceneObject> hand) { _hand = std::move(hand); }
    // The stars still to tap.
    std::vector<engine::Handle<engine::SceneObject>> Stars() const { return _stars; }

    engine::Task<> StartLevelAsync(LevelRef levelData) override {
        bool tutorial = IsFirstLaunch();
        co_await Game::StartLevelAsync(std::move(levelData));
        int count = tutorial ? 1 : 1 + static_cast<int>(DifficultyProvider()->CurrentDifficulty());
        auto& random = engine::Random::Shared();
        for (int i = 0; i < count; ++i) {
            auto& star = Owner().GetScene().CreateObject("Star");
            star.GetTransform().SetLocalPosition({random.Range(-5.0f, 5.0f), random.Range(-2.5f, 2.5f), 0});
            star.AddComponent<engine::SpriteRenderer>().picture = "noto:star";
            star.AddComponent<engine::CircleCollider2D>().SetRadius(StarRadius);
            _stars.emplace_back(&star);
        }
        if (tutorial) foundation::FrameTaskExtensions::Run(ShowHand());
    }

protected:
    void InitializeGamePlay() override {
        Game::InitializeGamePlay();
        Services.GamePlayInput->Click().Add(this, &StarsGame::OnClick);
    }

private:
    engine::Task<> ShowHand() {
        auto star = _stars.front();
        glm::vec3 at = star->GetTransform().Position();
        _hand->SetActive(true);
        _hand->GetTransform().SetPosition({0, -3, 0});
        auto move = engine::DoMove(_hand->GetTransform(), at, 1);
        move->SetTarget(*_hand);
        co_await *move;
    }
    void OnClick(GameRaycastHit hit, GameRaycastHit2D, engine::Ray3) {
        if (!IsLevelStarted() || !hit.HasObject()) return;
        auto found = std::find(_stars.begin(), _stars.end(), hit.Object.TryGet());
        if (found == _stars.end()) return;
        (*found)->Destroy();
        _stars.erase(found);
        if (_hand.IsAlive()) _hand->SetActive(false);
        if (_stars.empty()) foundation::FrameTaskExtensions::Run(CompleteLevelAsync());
    }

    engine::Handle<engine::SceneObject> _hand;
    std::vector<engine::Handle<engine::SceneObject>> _stars;
};

// Taps the stars one after the other.
class StarsPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override {
        auto stars = dynamic_cast<StarsGame&>(game.Get()).Stars();
        for (const auto& star : stars)
            if (star.IsAlive()) co_await touches->TapAsync(star->GetTransform().Position());
    }
};

GameUnderTest Stars() {
    GameUnderTest game;
    game.Name = "Stars";
    std::vector<LevelRef> levels;
    for (const char* id : {"one", "two", "three"})
        levels.push_back(std::make_shared<LevelData>(id, std::vector<Language>{}, std::vector<DifficultyType>{}));
    game.Data = std::make_shared<GameData>(
        "stars", GameType::ColorPop, DifficultyType::Easy,
        std::vector<DifficultyType>{DifficultyType::Easy, DifficultyType::Medium, DifficultyType::Hard}, levels);
    game.BuildScene = [](engine::Scene& scene, const GameScene& parts) -> Game& {
        auto& stars = scene.CreateObject("Game").AddComponent<StarsGame>();
        stars.Construct(parts.Services);
        stars.SetHand(parts.Hand);
        return stars;
    };
    game.MakePlayer = [] { return engine::Ref<IGamePlayer>(engine::New<StarsPlayer>()); };
    return game;
}

INSTANTIATE_TEST_SUITE_P(Framework, GamePlaythroughTest, ::testing::Values(Stars()));

// A game that never runs here: asking for it while the stars run is an error.
class OtherGame : public Game {};

// A game's own tests reach the running game as its type, and only while it runs: before it
// opens, after it is left, or asked for as another game, no game of the wrong kind comes back.
TEST_P(GamePlaythroughTest, HandsTheRunningGameAsItsOwnTypeOnly) {
    EXPECT_THROW(CurrentGameAs<StarsGame>(), std::logic_error);
    Open(DifficultyType::Easy);
    EXPECT_EQ(&CurrentGameAs<StarsGame>(), CurrentGame());
    EXPECT_EQ(CurrentGameAs<StarsGame>().Stars().size(), 1u);
    EXPECT_THROW(CurrentGameAs<OtherGame>(), std::logic_error);
    Leave();
    EXPECT_THROW(CurrentGameAs<StarsGame>(), std::logic_error);
}

}  // namespace
}  // namespace games::testing
