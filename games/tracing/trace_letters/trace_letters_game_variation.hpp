#pragma once
// The portal story of letter tracing. Tibo is stuck in the level because its portal has closed:
// every level the child traces a letter's capital and then its small form as in the letters game,
// and each finished level sends a star into the bar at the top. When the bar is full a portal
// opens, Tibo thanks the child and walks through; at the next level a new portal brings Tibo into
// a new scenery and closes behind it. The scenery is dealt at random, kept only while the game
// runs, and changes after a level that ends with three stars or more in the bar.

#include "engine/skeleton/skeleton_animation.hpp"
#include "games/tracing/trace_letters/letters_tracing_game.hpp"
#include "games/tracing/trace_letters/progress_bar_with_stars.hpp"

namespace games::tracing {

class TraceLettersGameVariation final : public LettersTracingGame {
public:
    static constexpr int StarsToChangeScenery = 3;

    // No preference of its own: the scenery lives with the game.
    TraceLettersGameVariation() : LettersTracingGame(std::string()) {}
    static void Fields(engine::FieldTable<TraceLettersGameVariation>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;
    EnvironmentType CurrentEnvironment() const override { return _currentEnvironmentType; }

    // From the scene builder: the camera of the world the stars set off from.
    void SetCamera(engine::Handle<engine::SceneCamera> camera);
    ProgressBarWithStars& StarBar() const { return *_progressBarWithStars; }
    engine::SkeletonAnimation& Tibo() const { return *_tiboSpine; }
    engine::SkeletonAnimation& Portal() const { return *_portalAnimation; }

protected:
    void InitializeGamePlay() override;
    engine::Task<> EndLevelAsync() override;
    AnalyticsParameters GetLevelCompletedEventData(double levelTime) const override;
    AnalyticsParameters GetLevelInterruptedEventData() override;

private:
    engine::Task<> StartProcessAsync(LevelRef level);
    engine::Task<> IntroStoryAsync();
    engine::Task<> PortalArrivalStoryAsync();
    engine::Task<> PortalDepartureStoryAsync();
    // Tibo walks to a point in `duration` seconds; the move is returned for those who wait for it.
    engine::Ref<engine::Tweener> WalkTibo(glm::vec3 to, float duration);
    engine::Ref<engine::TrackEntry> PlayTibo(const char* animation, bool loop = false);
    engine::Ref<engine::TrackEntry> PlayPortal(const char* animation, bool loop = false, float mix = -1);
    static glm::vec3 PositionOf(const engine::Handle<engine::SceneObject>& marker);
    // The portal at its authored size, facing right or, mirrored, left.
    void FacePortal(bool mirrored);

    // Authored.
    engine::Handle<ProgressBarWithStars> _progressBarWithStars;
    engine::Handle<engine::SkeletonAnimation> _tiboSpine;
    engine::Handle<engine::SkeletonAnimation> _portalAnimation;
    engine::Handle<engine::SceneObject> _rightScreenCorner;
    engine::Handle<engine::SceneObject> _leftScreenCorner;
    engine::Handle<engine::SceneObject> _rightPortalPosition;
    engine::Handle<engine::SceneObject> _leftPortalPosition;

    foundation::RandomList<EnvironmentType> _environmentTypes{
        {EnvironmentType::Beach, EnvironmentType::Meadow, EnvironmentType::Space}};
    EnvironmentType _currentEnvironmentType = EnvironmentType::None;
    glm::vec3 _portalScale{1};
};

}  // namespace games::tracing
