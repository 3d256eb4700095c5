#pragma once
// Short stories: each level tells one illustrated story as slides, from its book through its chats
// and the questions about it to the closing book; the level is won when the closing book is turned.
// The answers of the task slides are sent with the won level.

#include "games/framework/game/game_base.hpp"
#include "games/short_stories/stories_game_part.hpp"

#include <memory>

namespace games::short_stories {

class ShortStoriesGame final : public Game {
public:
    static constexpr float MusicFadeSeconds = 1;

    static void Fields(engine::FieldTable<ShortStoriesGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> PrepareNextLevelAsync() override;

    // From the scene builder: the word times of a voice line.
    using TimingsOf = std::function<std::optional<VoiceOverTimingData>(const std::string& voice)>;
    void SetTimings(TimingsOf timings);

    // For the player and tests.
    StoriesGamePart& Part() const { return _storiesGamePart.Get(); }
    SlideHints& SlideHintTargets() const { return *_slideHints; }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    AnalyticsParameters GetLevelCompletedEventData(double levelTime) const override;
    void OnDestroyed() override;

private:
    void OnShortStoriesGameFinished();
    std::shared_ptr<const StoryTimings> MakeTimings() const;

    engine::Handle<StoriesGamePart> _storiesGamePart;
    engine::Ref<SlideHints> _slideHints;
    TimingsOf _timingsOf;
    engine::ListenerId _finished = 0;
};

}  // namespace games::short_stories
